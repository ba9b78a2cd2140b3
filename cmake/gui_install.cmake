# `cmake --install` puts the headers under include/gui, the libraries under lib and a package
# configuration under lib/cmake/gui, so that another project does
#
#   find_package(gui REQUIRED)
#   target_link_libraries(app PRIVATE gui::gui gui::port_posix gui::port_sdl)
#
# or, in a board's cross build with the same toolchain file, gui::gui gui::port_baremetal.
# The ports that were built are installed with the library; the configuration finds their
# dependencies (threads, SDL2, libpng) again on the user's machine.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

# The headers installed, flat under include/gui, are three sets: the application's (gui.h and
# what it includes), the kind author's (gui_widget_kind.h with the command contract) and the
# port's (gui_port.h, and each installed port's own headers). The library's internal folders
# (GUI_INTERNAL_DIRS) stay out; scripts/test_install.sh checks that exactly these sets arrive.
set(GUI_INSTALL_TARGETS gui)
set(GUI_INSTALL_HEADER_DIRS ${GUI_SOURCE_DIRS})
foreach(port posix headless sdl baremetal)
  if(TARGET gui_port_${port})
    list(APPEND GUI_INSTALL_TARGETS gui_port_${port})
    list(APPEND GUI_INSTALL_HEADER_DIRS port/${port})
    set_target_properties(gui_port_${port} PROPERTIES EXPORT_NAME port_${port})
  endif()
endforeach()

install(TARGETS ${GUI_INSTALL_TARGETS} EXPORT gui_targets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/gui)
foreach(dir ${GUI_INSTALL_HEADER_DIRS})
  file(GLOB GUI_DIR_HEADERS CONFIGURE_DEPENDS ${dir}/*.h)  # not recursive: internal/ stays out
  list(FILTER GUI_DIR_HEADERS EXCLUDE REGEX "_test\\.h$")
  install(FILES ${GUI_DIR_HEADERS} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/gui)
endforeach()
# The block operations a display driver with its frame or band buffers in RAM shares with the
# shipped ports (fills and copies of 32-bit pixels, the image blocks), header only.
install(FILES port/common/gui_pixel32.h port/common/gui_image_blocks.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/gui)
# The built-in fonts are compiled into the library: their sources and licences go with it.
install(FILES fonts/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR}/fonts)
install(DIRECTORY fonts/licenses/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/fonts/licenses)
foreach(port posix headless sdl baremetal)
  if(TARGET gui_port_${port})
    target_include_directories(gui_port_${port} INTERFACE "$<INSTALL_INTERFACE:include/gui>")
  endif()
endforeach()

install(EXPORT gui_targets NAMESPACE gui:: DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/gui)
# What the configuration looks for again: only what the installed ports need.
if(TARGET gui_port_posix)
  set(GUI_CONFIG_NEEDS_THREADS ON)
else()
  set(GUI_CONFIG_NEEDS_THREADS OFF)
endif()
if(TARGET gui_port_sdl OR TARGET gui_port_headless)
  set(GUI_CONFIG_NEEDS_PKGCONFIG ON)
else()
  set(GUI_CONFIG_NEEDS_PKGCONFIG OFF)
endif()
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/guiConfig.cmake.in ${CMAKE_CURRENT_BINARY_DIR}/guiConfig.cmake
                              INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/gui)
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/guiConfigVersion.cmake
                                 COMPATIBILITY SameMinorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/guiConfig.cmake ${CMAKE_CURRENT_BINARY_DIR}/guiConfigVersion.cmake
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/gui)
