# Where `cmake --install` puts the programs, their data and the desktop integration. The
# programs find their data folder relative to their own executable, so the layout under the
# prefix is what matters, not the prefix itself.
include(GNUInstallDirs)

set(TELVAR_DATA_DIR ${CMAKE_INSTALL_FULL_DATADIR}/telvar-wizard)
set(TELVAR_DOC_DIR ${CMAKE_INSTALL_FULL_DOCDIR})
set(packaging ${PROJECT_SOURCE_DIR}/packaging)
set(generated ${PROJECT_BINARY_DIR}/packaging)

install(TARGETS telvar-cli telvar-modem-sim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET telvar-wizard)
    install(TARGETS telvar-wizard RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/Programs ${PROJECT_SOURCE_DIR}/data/projects
    DESTINATION ${CMAKE_INSTALL_DATADIR}/telvar-wizard)

# The man pages name the installed paths and the version.
foreach(page telvar-wizard telvar-cli telvar-modem-sim)
    configure_file(${packaging}/man/${page}.1 ${generated}/man/${page}.1 @ONLY)
    install(FILES ${generated}/man/${page}.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()

configure_file(${packaging}/${TELVAR_APP_ID}.metainfo.xml.in
    ${generated}/${TELVAR_APP_ID}.metainfo.xml @ONLY)
install(FILES ${generated}/${TELVAR_APP_ID}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${packaging}/${TELVAR_APP_ID}.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${packaging}/${TELVAR_APP_ID}.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
install(FILES ${packaging}/bash-completion/telvar-cli
    DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
# The user's documents; they link to each other by name, so they stay together in one folder.
set(user_docs cli.md serial-ports.md sheets.md station.md troubleshooting.md wizard.md)
list(TRANSFORM user_docs PREPEND ${PROJECT_SOURCE_DIR}/docs/)
install(FILES ${user_docs} ${packaging}/udev/99-telvar-modem.rules
    ${packaging}/udev/99-telvar-station.rules
    DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The bench station's unit template, where systemd looks for a package's units.
configure_file(${packaging}/systemd/telvar-station@.service.in
    ${generated}/systemd/telvar-station@.service @ONLY)
install(FILES ${generated}/systemd/telvar-station@.service
    DESTINATION ${CMAKE_INSTALL_PREFIX}/lib/systemd/system)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME copyright)

# The icon: the drawing, and the usual bitmap sizes rendered from it at build time.
install(FILES ${packaging}/${TELVAR_APP_ID}.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
find_program(TELVAR_RSVG_CONVERT rsvg-convert)
if(TELVAR_RSVG_CONVERT)
    set(bitmaps)
    foreach(size 16 24 32 48 64 128 256)
        set(bitmap ${generated}/icons/hicolor/${size}x${size}/apps/${TELVAR_APP_ID}.png)
        add_custom_command(OUTPUT ${bitmap}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${generated}/icons/hicolor/${size}x${size}/apps
            COMMAND ${TELVAR_RSVG_CONVERT} -w ${size} -h ${size} -o ${bitmap}
                ${packaging}/${TELVAR_APP_ID}.svg
            DEPENDS ${packaging}/${TELVAR_APP_ID}.svg
            VERBATIM)
        list(APPEND bitmaps ${bitmap})
    endforeach()
    add_custom_target(telvar_icons ALL DEPENDS ${bitmaps})
    install(DIRECTORY ${generated}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
else()
    message(WARNING "rsvg-convert (package librsvg2-bin) not found: only the scalable icon "
        "is installed")
endif()
