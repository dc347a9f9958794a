# Installing like a Linux program (cmake --install, or cpack -G DEB for a Debian package): the
# programs in bin; the language files in share/moxtel/Lenguas; the desktop entry, the file types'
# description, the AppStream data, the icon and the manual pages in the freedesktop places under
# share. The programs find their files there (src/MiDX/Perfil/Lugares.h).
include(GNUInstallDirs)
set(moxtel_data_dir ${CMAKE_INSTALL_DATADIR}/moxtel)

install(TARGETS moxtel-run RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${MOXTEL_LANGUAGE_FILES} DESTINATION ${moxtel_data_dir}/Lenguas)
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/moxtel)

# The manual pages, compressed as Debian keeps them.
set(moxtel_man_pages moxtel-run.1)
if(TARGET moxtel)
    list(APPEND moxtel_man_pages moxtel.1)
endif()
set(moxtel_man_outputs "")
foreach(page ${moxtel_man_pages})
    set(source ${PROJECT_SOURCE_DIR}/data/man/${page})
    set(output ${CMAKE_BINARY_DIR}/data/man/${page}.gz)
    add_custom_command(OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/data/man
        COMMAND gzip -9 -n -c ${source} > ${output}
        DEPENDS ${source} VERBATIM)
    list(APPEND moxtel_man_outputs ${output})
endforeach()
add_custom_target(moxtel_man_pages ALL DEPENDS ${moxtel_man_outputs})
install(FILES ${moxtel_man_outputs} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

if(TARGET moxtel)
    install(TARGETS moxtel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    # The desktop entry and the file types, written from the program's own tables.
    set(moxtel_entries ${CMAKE_BINARY_DIR}/data/moxtel.desktop ${CMAKE_BINARY_DIR}/data/moxtel.xml)
    add_custom_command(OUTPUT ${moxtel_entries}
        COMMAND moxtel-desktop-files ${CMAKE_BINARY_DIR}/data
        DEPENDS moxtel-desktop-files VERBATIM)
    add_custom_target(moxtel_desktop_files ALL DEPENDS ${moxtel_entries})
    install(FILES ${CMAKE_BINARY_DIR}/data/moxtel.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${CMAKE_BINARY_DIR}/data/moxtel.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
    install(FILES ${PROJECT_SOURCE_DIR}/data/org.moxtel.Moxtel.metainfo.xml
            DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
    install(FILES ${PROJECT_SOURCE_DIR}/data/moxtel.svg
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
    foreach(png ${MOXTEL_ICON_PNGS})
        string(REGEX REPLACE ".*moxtel-([0-9]+)\\.png$" "\\1" size ${png})
        install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
                RENAME moxtel.png)
    endforeach()
endif()

# cpack -G DEB in the build folder: moxtel_<version>_<arch>.deb. The libraries' packages come
# from dpkg-shlibdeps; Qt's platform plugins are a package of their own that no library names.
set(CPACK_PACKAGE_NAME moxtel)
set(CPACK_PACKAGE_VENDOR Moxtel)
set(CPACK_PACKAGE_CONTACT "Moxtel developers <moxtel@localhost>" CACHE STRING "The package's maintainer")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "emulator of the ZX Spectrum and its clones")
set(CPACK_PACKAGE_DESCRIPTION "Moxtel emulates twenty models of the ZX Spectrum family, from the 16K to
the +3e, with the Pentagon, Scorpion and TK90X clones, exact to the
processor's T-state. It reads tapes, snapshots, floppy disks, hard disk
images and input recordings. moxtel-run plays the same machine without a
window, for scripts.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION otherosfs)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(TARGET moxtel)
    set(CPACK_DEBIAN_PACKAGE_DEPENDS qt6-qpa-plugins)
endif()
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS opense-basic)
set(CPACK_GENERATOR DEB)
include(CPack)
