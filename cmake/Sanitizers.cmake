# One switch instruments the whole build, JUCE included: ThreadSanitizer in
# particular only sees races whose both sides are instrumented.
#
# An instrumented build optimises less (-O1) and keeps only line tables as
# debug information (-g1): a report's stack still names each function, file
# and line, and JUCE compiles in about half the time. These come after the
# build type's -O2 -g and so replace them.
if(NOT FLUXWRIGHT_SANITIZER STREQUAL "")
    add_compile_options(-O1 -g1)
endif()
if(FLUXWRIGHT_SANITIZER STREQUAL "address")
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
elseif(FLUXWRIGHT_SANITIZER STREQUAL "thread")
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
elseif(FLUXWRIGHT_SANITIZER STREQUAL "fuzzer")
    # For the libFuzzer targets (clang only): everything gets the fuzzer's
    # coverage hooks and ASan+UBSan; libFuzzer's own main is linked into the
    # fuzz targets alone, so the libraries stay ordinary libraries.
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "FLUXWRIGHT_SANITIZER=fuzzer needs clang (CC=clang CXX=clang++)")
    endif()
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
elseif(NOT FLUXWRIGHT_SANITIZER STREQUAL "")
    message(FATAL_ERROR "FLUXWRIGHT_SANITIZER must be empty, address, thread or fuzzer")
endif()
