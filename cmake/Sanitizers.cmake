# One switch instruments the whole build, JUCE included: ThreadSanitizer in
# particular only sees races whose both sides are instrumented.
if(FLUXWRIGHT_SANITIZER STREQUAL "address")
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
elseif(FLUXWRIGHT_SANITIZER STREQUAL "thread")
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
elseif(NOT FLUXWRIGHT_SANITIZER STREQUAL "")
    message(FATAL_ERROR "FLUXWRIGHT_SANITIZER must be empty, address or thread")
endif()
