# The Debian package (`make package`, or the `package` target of a build
# tree): the program, the CLI, the templates, the material library, the
# documents and the desktop files under /usr. Its Depends line is read from
# the libraries the programs link (dpkg-shlibdeps, from dpkg-dev), so a
# build with the 3D model asks for the geometry kernel's libraries and one
# without it does not. The desktop, MIME and icon caches are brought up to
# date by the triggers of desktop-file-utils, shared-mime-info and the icon
# theme; the package needs no scripts of its own.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME helivex)
set(CPACK_PACKAGE_VENDOR Helivex)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "design workstation for mechanical springs")
set(CPACK_PACKAGE_DESCRIPTION
    "Helivex designs helical compression, conical, extension and torsion springs
of round wire and cantilever and beam flat springs of strip, in English or
Metric units: stresses, rate, coils, tolerances, life class, buckling, a
summary with warnings, an engineering drawing sheet, DXF export and part
files. The package holds the desktop program and the command-line tool.")
set(CPACK_PACKAGE_CONTACT "Helivex engineering <engineering@helivex.example>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The menu's documents open in the desktop's own viewers.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
