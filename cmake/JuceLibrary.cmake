# JUCE's modules are compiled exactly once, into fluxwright_juce, which every
# program and test links. The modules are linked PRIVATE (they are INTERFACE
# sources that would otherwise be compiled again in every consumer); their
# include directories and compile definitions are passed on instead.
add_library(fluxwright_juce STATIC)

target_link_libraries(fluxwright_juce
    PRIVATE
        juce::juce_gui_basics
        juce::juce_audio_devices
    PUBLIC
        juce::juce_recommended_config_flags)

# Debian's JUCE decodes images with the system's libjpeg, libpng and zlib.
# On Linux its package names them; for Windows, scripts/build-windows builds
# static libjpeg and libpng (zlib comes with MinGW) and names their prefix.
if(WIN32)
    find_package(JPEG REQUIRED)
    find_package(PNG REQUIRED)
    target_link_libraries(fluxwright_juce PUBLIC PNG::PNG JPEG::JPEG)
    # JUCE's own juce_graphics.cpp announces with #warning that MinGW builds
    # draw text with GDI rather than DirectWrite: known, and not a fault of
    # this build, so JUCE's sources (only they) keep it to themselves.
    target_compile_options(fluxwright_juce PRIVATE -Wno-cpp)
else()
    target_link_libraries(fluxwright_juce PUBLIC juce::pkgconfig_JUCE_IMG_LINUX_DEPS)
endif()

target_compile_definitions(fluxwright_juce
    PUBLIC
        JUCE_USE_CURL=0
        JUCE_WEB_BROWSER=0
        JUCE_DISPLAY_SPLASH_SCREEN=0
        JUCE_MODAL_LOOPS_PERMITTED=1)

target_include_directories(fluxwright_juce
    INTERFACE $<TARGET_PROPERTY:fluxwright_juce,INCLUDE_DIRECTORIES>)
target_compile_definitions(fluxwright_juce
    INTERFACE $<TARGET_PROPERTY:fluxwright_juce,COMPILE_DEFINITIONS>)

# JUCE unloads libX11 at exit, which LeakSanitizer then reports as leaks of
# its own; linking X11 in keeps the library loaded.
if(FLUXWRIGHT_SANITIZER MATCHES "^(address|fuzzer)$")
    find_package(X11 REQUIRED)
    target_link_libraries(fluxwright_juce PUBLIC X11::X11 X11::Xext X11::Xcursor X11::Xinerama X11::Xrandr)
endif()
