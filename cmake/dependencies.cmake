# The libraries the product calls as they are, from the system's packages
# (scripts/install-deps.sh installs them). Each is one target to link:
#   vl::zlib      zlib
#   vl::minizip   minizip's zip and unzip over zlib (libminizip-dev)
#   vl::jpeg      libjpeg (libjpeg62-turbo, interface version 62): the picture loader
#   vl::png       libpng: the PNG files the graphics stand-in writes for tests and the host,
#                 and the PNG encoder of the GDI+ stand-in
#   vl::gif       giflib: the GIF encoder of the GDI+ stand-in
# OpenSSL's libcrypto is found where the command table uses it.
find_package(ZLIB REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(VL_MINIZIP REQUIRED IMPORTED_TARGET GLOBAL minizip)

add_library(vl::zlib ALIAS ZLIB::ZLIB)
add_library(vl_minizip INTERFACE)
target_link_libraries(vl_minizip INTERFACE PkgConfig::VL_MINIZIP ZLIB::ZLIB)
add_library(vl::minizip ALIAS vl_minizip)

find_package(JPEG REQUIRED)
find_package(PNG REQUIRED)
add_library(vl::jpeg ALIAS JPEG::JPEG)
add_library(vl::png ALIAS PNG::PNG)
find_package(GIF REQUIRED)
add_library(vl::gif ALIAS GIF::GIF)
