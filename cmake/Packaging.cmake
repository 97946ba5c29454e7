# The Debian package: what `cmake --install` puts under the prefix, packed with the prefix /usr.
# Build it with `cpack -G DEB` in the build folder (or `cmake --build <build> --target package`).
# Only the install rules fill it: the programs, the user guides, the desktop entries and the
# icon; the tests, benchmarks and the static libraries of the core have no install rule.
set(DENTARO_PACKAGE_MAINTAINER
    "Dentaro maintainers <maintainers@dentaro.invalid>"
    CACHE STRING "Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME dentaro)
set(CPACK_PACKAGE_VENDOR "Dentaro")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "involute spur and helical gear design")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Dentaro designs involute spur and helical gears after ISO 53 / DIN 867 / DIN 3960:\n"
    "external pairs fitted to a centre distance and ratio, single gears, a pinion with a rack\n"
    "and a pinion in a ring gear. It draws the generated tooth outlines to scale, reports the\n"
    "geometry with the inspection dimensions, rates the load capacity after ISO 6336 / DIN 3990\n"
    "(indicative), sizes keyways after DIN 6885-1 and exports DXF, STEP and STL files.\n"
    "dentaro_en (English) and dentaro_nl (Dutch) are the desktop programs, and dentaro_cli\n"
    "runs the same core without windows.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Debian ships programs without their debugging symbols.
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${DENTARO_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps reads the programs and names the libraries they need (Qt 6, libstdc++, libc).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The desktop's own file dialogs need Qt's platform theme for GTK desktops or the portal.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "qt6-gtk-platformtheme | qt6-xdgdesktopportal-platformtheme")

include(CPack)
