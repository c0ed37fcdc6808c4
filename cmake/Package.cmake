# The Debian package: whatever the install() rules lay out, under /usr.
# `make package` builds the `shipped` target (what the package holds, no test
# or benchmark), then build/veillard_<version>-<release>_<arch>.deb.
include(GNUInstallDirs)
install(FILES README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

add_custom_target(shipped DEPENDS veillard veillard-recepteur nlist send veillard-ldif
                                  veillard-connexion manpage debian_changelog)
# The package target builds nothing itself: build `shipped` first.
set(CMAKE_SKIP_PACKAGE_ALL_DEPENDENCY ON)

# The licence (GPL 3 or later) in Debian's machine-readable form, which
# points to the system's copy of the text, and the package's changelog.
set(VEILLARD_DEB_RELEASE 1)
set(VEILLARD_DEB_VERSION ${PROJECT_VERSION}-${VEILLARD_DEB_RELEASE})
# The day this version was released; it changes with the version.
set(VEILLARD_RELEASE_DATE "Sun, 13 Dec 2026 00:00:00 +0000")
set(CPACK_PACKAGE_CONTACT "Veillard <veillard@example.org>")
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/changelog.in
               ${CMAKE_BINARY_DIR}/package/changelog.Debian @ONLY)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/package/changelog.Debian.gz
    COMMAND ${GZIP_PROGRAM} -9n -c ${CMAKE_BINARY_DIR}/package/changelog.Debian
            > ${CMAKE_BINARY_DIR}/package/changelog.Debian.gz
    DEPENDS ${CMAKE_BINARY_DIR}/package/changelog.Debian VERBATIM)
add_custom_target(debian_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/package/changelog.Debian.gz)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/debian/copyright
              ${CMAKE_BINARY_DIR}/package/changelog.Debian.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME veillard)
set(CPACK_PACKAGE_VENDOR "Veillard")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "see who is logged in on a NetWare network and send them messages")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Veillard lists the users logged in within a part of a NetWare directory,\n"
    "shows at which workstation and in which room each one sits, and sends them\n"
    "short broadcast messages. It runs the directory utilities nlist and send;\n"
    "stand-ins for both come with it, over a simulated demonstration network.\n"
    "Its interface is in French.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${VEILLARD_DEB_RELEASE})
set(CPACK_DEBIAN_PACKAGE_SECTION net)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://veillard.example.org/")
# The libraries the programs link (libc, libstdc++, Qt 6 Core, Gui, Widgets)
# come from dpkg-shlibdeps; the platform plugins are loaded at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
# The dialogs' font (without it the program falls back to DejaVu Sans), and
# Qt's own texts in French (without them Qt's standard dialogs speak English).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-wine, fonts-dejavu-core, qt6-translations-l10n")
set(CPACK_STRIP_FILES ON)
# lintian's one warning left, initial-upload-closes-no-bugs: the package is
# not uploaded to Debian, so its changelog has no ITP bug to close.
# The list of configuration files is made from what the install rules staged.
set(CPACK_PRE_BUILD_SCRIPTS "${CMAKE_CURRENT_LIST_DIR}/DebianConffiles.cmake")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA "${CMAKE_BINARY_DIR}/package/conffiles")
include(CPack)
