# The Debian package for the ship's Linux machines, made by `cpack --preset deb` (or
# `cpack -G DEB` in the build directory): tidevault_<version>_amd64.deb with both programs, the
# desktop entry and the icon, installed under /usr.

if(TIDEVAULT_BUILD_GUI)
  # The desktop entry, so that the desktop's keyboard settings can bind Ctrl+Alt+B to it, and
  # the icon it names, in the sizes of tidevault.ico and drawn to scale.
  set(desktop_dir ${PROJECT_SOURCE_DIR}/desktop)
  install(FILES ${desktop_dir}/tidevault.desktop DESTINATION share/applications)
  install(FILES ${desktop_dir}/icons/tidevault.svg DESTINATION share/icons/hicolor/scalable/apps)
  foreach(size 16 32)
    install(FILES ${desktop_dir}/icons/tidevault-${size}.png
            DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME tidevault.png)
  endforeach()
endif()

set(CPACK_PACKAGE_NAME tidevault)
set(CPACK_PACKAGE_VENDOR "Tidevault")
set(CPACK_PACKAGE_CONTACT "Tidevault maintainers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "CTD cast backup for the watch on a research vessel")
set(CPACK_PACKAGE_DESCRIPTION
    "Backs up a CTD cast right after it is recorded: verified zip archives with 7-Zip on the\n"
    "local disk, a flash drive and the ship's network drive, a copy in the cruise directory\n"
    "with a plain print file, and the cast's sample-log file. tidevault is the desktop\n"
    "window, tidevault-term the same program in a terminal.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
# 7za makes and checks every archive. The window needs Qt's platform plugins as well, which
# libqt6gui6 only recommends: without them it cannot open on any display.
set(depends "p7zip-full")
if(TIDEVAULT_BUILD_GUI)
  string(APPEND depends ", qt6-qpa-plugins")
endif()
find_program(TIDEVAULT_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(TIDEVAULT_DPKG_SHLIBDEPS)
  # The shared libraries the programs link (Qt 6, OpenSSL, zlib, the C++ runtime) with the
  # versions they need, as dpkg-shlibdeps reads them from the binaries.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  string(APPEND depends ", libc6, libstdc++6, libssl3, zlib1g")
  if(TIDEVAULT_BUILD_GUI)
    string(APPEND depends ", libqt6core6, libqt6gui6, libqt6widgets6")
  endif()
endif()
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${depends}")

include(CPack)
