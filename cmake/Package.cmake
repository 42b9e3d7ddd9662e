# The Debian package: `cpack -G DEB` in a build folder configured with the prefix /usr.
set(TELVAR_PACKAGE_MAINTAINER "TELVAR Wizard developers <telvar-wizard@example.com>"
    CACHE STRING "The Maintainer field of the Debian package")

set(CPACK_PACKAGE_NAME telvar-wizard)
set(CPACK_PACKAGE_VENDOR TORVEX)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "configure TORVEX TELVAR industrial dial-up modems")
set(CPACK_PACKAGE_DESCRIPTION
    "TELVAR Wizard configures TORVEX TELVAR industrial dial-up modems over a serial\n\
line: TELVAR-1 (general purpose), TELVAR-2 (self-dialing) and TELVAR-3 (with an\n\
RS422/RS485 port). It keeps one configuration, saves and opens .tvs files,\n\
detects the attached modem and reports its firmware, writes the configuration\n\
into the modem and reads a TELVAR-2's self-dial settings back.\n\
\n\
The package holds the wizard window telvar-wizard, the command-line tool\n\
telvar-cli, which also runs an operation on many modems at once and a bench\n\
station that provisions each modem as it is plugged in, with its report row and\n\
label, and the simulated modems telvar-modem-sim for trying both without\n\
hardware.")
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${TELVAR_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION comm)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# lp prints a bench station's labels.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "bash-completion, cups-client")

include(CPack)
