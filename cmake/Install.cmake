# Installing the game: `cmake --install build [--prefix DIR]` puts the program, its assets, its
# desktop entry, its icons (drawn at build time by the game's own art) and its AppStream
# metadata in their standard places under the prefix; `cpack -G DEB` in the build folder makes
# a .deb of the same for /usr.
#
# The program finds its assets from where it is, as <prefix>/bin/../share/thumpyard/assets
# (engine/platform/AssetPaths), so the folders below are fixed rather than GNUInstallDirs'.

set(THUMPYARD_APP_ID com.kettlebird.Thumpyard)
set(THUMPYARD_ICON_SIZES 32 48 64 128 256 512)

# The icons: a small tool draws the fighter's badge with the headless renderer.
add_executable(thumpyard_icons tools/RenderIcons.cpp)
target_link_libraries(thumpyard_icons PRIVATE art engine_backend)
thumpyard_warnings(thumpyard_icons)
set(_icon_root ${CMAKE_CURRENT_BINARY_DIR}/icons)
set(_icon_files "")
foreach(size IN LISTS THUMPYARD_ICON_SIZES)
  list(APPEND _icon_files ${_icon_root}/hicolor/${size}x${size}/apps/${THUMPYARD_APP_ID}.png)
endforeach()
add_custom_command(OUTPUT ${_icon_files}
  COMMAND thumpyard_icons ${_icon_root} ${THUMPYARD_APP_ID} ${THUMPYARD_ICON_SIZES}
  DEPENDS thumpyard_icons
  COMMENT "Drawing the game's icons")
add_custom_target(thumpyard_icon_files ALL DEPENDS ${_icon_files})

configure_file(desktop/${THUMPYARD_APP_ID}.metainfo.xml.in ${CMAKE_CURRENT_BINARY_DIR}/${THUMPYARD_APP_ID}.metainfo.xml @ONLY)

install(TARGETS thumpyard RUNTIME DESTINATION bin)
install(DIRECTORY assets/ DESTINATION share/thumpyard/assets)
install(FILES desktop/${THUMPYARD_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${THUMPYARD_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(DIRECTORY ${_icon_root}/hicolor DESTINATION share/icons)

set(CPACK_PACKAGE_NAME thumpyard)
set(CPACK_PACKAGE_VENDOR Kettlebird)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "hammer arena brawler: swing, smash, grow")
set(CPACK_PACKAGE_DESCRIPTION "Steer a round little fighter with an oversized hammer across a yard shared with
bots, burrowing moles and pop-up worms; every strike grows your head and your hammer.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES TRUE)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The studio's release builds set the real contact; the default names no real mailbox.
set(THUMPYARD_MAINTAINER "Kettlebird <thumpyard@kettlebird.invalid>" CACHE STRING
    "Maintainer line of the .deb package")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${THUMPYARD_MAINTAINER}")
# The libraries come from what the program links; the font is read from the system's folder.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-comfortaa | fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "hicolor-icon-theme, xdg-utils, libnotify-bin")
include(CPack)
