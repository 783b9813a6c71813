# Shared build settings and helpers of the Norvane tree.

add_library(norvane_warnings INTERFACE)
target_compile_options(norvane_warnings INTERFACE -Wall -Wextra)
target_compile_definitions(norvane_warnings INTERFACE QT_DEPRECATED_WARNINGS QT_NO_FOREACH)

if(NORVANE_SANITIZE)
    add_compile_options(-fsanitize=${NORVANE_SANITIZE} -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${NORVANE_SANITIZE})
endif()

# norvane_library(<name> [SHARED] LIBS <libs...>)
# One library per subsystem folder, built from every source file in the folder.
function(norvane_library name)
    cmake_parse_arguments(ARG "SHARED" "" "LIBS" ${ARGN})
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
         ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
    if(ARG_SHARED)
        add_library(${name} SHARED ${srcs})
    else()
        add_library(${name} STATIC ${srcs})
    endif()
    target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_LIBS} PRIVATE norvane_warnings)
    norvane_autogen_follows_sources(${name} "${srcs}")
endfunction()

# norvane_module(<name> LIBS <libs...>)
# A library the program loads on its first use (ProgramModule), built from every source file in the
# folder into the program's folder and installed beside the program. It links Qt only: what it needs
# of the program comes through the interface it offers, and the linker refuses anything else.
function(norvane_module name)
    cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
    file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    add_library(${name} MODULE ${srcs})
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} norvane_warnings)
    if(NOT NORVANE_SANITIZE)
        # (The sanitizers' run-time is linked into the programs only.)
        target_link_options(${name} PRIVATE LINKER:--no-undefined)
    endif()
    set_target_properties(${name} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${NORVANE_PROGRAM_DIR})
    install(TARGETS ${name} LIBRARY DESTINATION ${NORVANE_INSTALL_DIR})
    set_property(GLOBAL APPEND PROPERTY NORVANE_MODULES ${name})
    norvane_autogen_follows_sources(${name} "${srcs}")
endfunction()

# Programs that load the modules are built after them.
function(norvane_needs_modules target)
    get_property(modules GLOBAL PROPERTY NORVANE_MODULES)
    if(modules)
        add_dependencies(${target} ${modules})
    endif()
endfunction()

# With globbed sources, moc must run again when a file joins the target. The autogen step of
# Ninja builds does not notice a new source by itself, so its stamp is dropped whenever the
# target's list of sources differs from the one of the last configure.
function(norvane_autogen_follows_sources target srcs)
    set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${target}.sources)
    set(old "")
    if(EXISTS ${list_file})
        file(READ ${list_file} old)
    endif()
    if(NOT old STREQUAL "${srcs}")
        file(WRITE ${list_file} "${srcs}")
        file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp)
    endif()
endfunction()

# norvane_test(<area> LIBS <libs...>)
# One QtTest executable per area folder under tests/, from every tst_*.cpp and helper in it,
# registered with CTest under the area's name and run offscreen.
function(norvane_test area)
    cmake_parse_arguments(ARG "" "" "LIBS;LABELS" ${ARGN})
    file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
         ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
    set(exe tst_${area})
    add_executable(${exe} ${srcs})
    norvane_autogen_follows_sources(${exe} "${srcs}")
    target_include_directories(${exe} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${exe} PRIVATE ${ARG_LIBS} Qt5::Test norvane_warnings)
    norvane_needs_modules(${exe})
    target_compile_definitions(${exe} PRIVATE NORVANE_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                                              NORVANE_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}")
    add_test(NAME ${area} COMMAND ${exe})
    set_tests_properties(${area} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;NORVANE_MODULE_DIR=${NORVANE_PROGRAM_DIR};HOME=${CMAKE_CURRENT_BINARY_DIR}/home-${area};XDG_RUNTIME_DIR=${CMAKE_CURRENT_BINARY_DIR}/run-${area};XDG_CONFIG_HOME=${CMAKE_CURRENT_BINARY_DIR}/home-${area}/.config;XDG_CACHE_HOME=${CMAKE_CURRENT_BINARY_DIR}/home-${area}/.cache;XDG_DATA_HOME=${CMAKE_CURRENT_BINARY_DIR}/home-${area}/.local/share"
        TIMEOUT 300
        LABELS "${ARG_LABELS}")
    file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/home-${area} ${CMAKE_CURRENT_BINARY_DIR}/run-${area})
    file(CHMOD ${CMAKE_CURRENT_BINARY_DIR}/run-${area} DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
endfunction()

# norvane_xvfb_test(<area> <name> <screen WxH>)
# Registers the area's test program once more as <name>, on a private Xvfb server with one screen of
# the given size (platform xcb); nothing when xvfb-run is missing.
function(norvane_xvfb_test area name size)
    find_program(XVFB_RUN xvfb-run)
    if(NOT XVFB_RUN)
        return()
    endif()
    get_test_property(${area} ENVIRONMENT area_env)
    get_test_property(${area} LABELS area_labels)
    list(TRANSFORM area_env REPLACE "^QT_QPA_PLATFORM=.*" "QT_QPA_PLATFORM=xcb")
    # Folders of its own: the two runs may go at once, and each writes its settings and lock files.
    list(TRANSFORM area_env REPLACE "/home-${area}" "/home-${name}")
    list(TRANSFORM area_env REPLACE "/run-${area}$" "/run-${name}")
    file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/home-${name} ${CMAKE_CURRENT_BINARY_DIR}/run-${name})
    file(CHMOD ${CMAKE_CURRENT_BINARY_DIR}/run-${name} DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
    add_test(NAME ${name} COMMAND ${XVFB_RUN} -a -s "-screen 0 ${size}x24" $<TARGET_FILE:tst_${area}>)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${area_env}" TIMEOUT 300)
    if(area_labels)
        set_tests_properties(${name} PROPERTIES LABELS "${area_labels}")
    endif()
    # On a real X display the GL driver is unloaded before exit, so what it keeps shows up as leaks
    # from unknown modules; the sanitizer build still checks this run for every other error.
    if(NORVANE_SANITIZE MATCHES "address")
        set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0:detect_stack_use_after_return=1:intercept_tls_get_addr=0")
    endif()
endfunction()

# norvane_emoji_beside(<target>)
# Copies the emoji set to "image/emoji" beside the target's file, where the program looks for it.
function(norvane_emoji_beside target)
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/resources/emoji
                $<TARGET_FILE_DIR:${target}>/image/emoji
        VERBATIM)
endfunction()

# norvane_sounds_beside(<target>)
# Copies the notification sounds to "sound" beside the target's file, where the program plays them from.
function(norvane_sounds_beside target)
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/resources/sound
                $<TARGET_FILE_DIR:${target}>/sound
        VERBATIM)
endfunction()

# The program's folder: the program, its helper programs and the emoji set, side by side in the
# build as in the installation, since the program starts its helpers from its own folder.
include(GNUInstallDirs)
set(NORVANE_PROGRAM_DIR ${CMAKE_BINARY_DIR}/app)
set(NORVANE_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/norvane)
