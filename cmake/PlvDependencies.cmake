# Third-party libraries from Debian packages (installed by scripts/install-deps).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

pkg_check_modules(TINYXML REQUIRED IMPORTED_TARGET tinyxml)
pkg_check_modules(MINIZIP REQUIRED IMPORTED_TARGET minizip)
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
pkg_check_modules(LIBPNG REQUIRED IMPORTED_TARGET libpng)
pkg_check_modules(LIBJPEG REQUIRED IMPORTED_TARGET libjpeg)
pkg_check_modules(LIBTIFF REQUIRED IMPORTED_TARGET libtiff-4)
# The GIF library has no pkg-config file; the BMP reader is a header compiled in.
find_path(GIFLIB_INCLUDE_DIR gif_lib.h REQUIRED)
find_library(GIFLIB_LIBRARY gif REQUIRED)
add_library(Giflib::Giflib UNKNOWN IMPORTED)
set_target_properties(Giflib::Giflib PROPERTIES IMPORTED_LOCATION "${GIFLIB_LIBRARY}"
  INTERFACE_INCLUDE_DIRECTORIES "${GIFLIB_INCLUDE_DIR}")
find_path(STB_INCLUDE_DIR stb/stb_image.h REQUIRED)
find_package(ZLIB REQUIRED)
find_package(Boost 1.74 REQUIRED COMPONENTS system thread date_time)
# The application and its platform helpers (app/, frame/, platform/ui).
find_package(Qt6 REQUIRED COMPONENTS Widgets PrintSupport Network)

if(PLV_BUILD_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
  find_package(Qt6 REQUIRED COMPONENTS Test)
endif()
if(PLV_BUILD_BENCH)
  find_package(benchmark REQUIRED)
  # A second XML parser, the floor the native files' benchmark measures against.
  pkg_check_modules(PUGIXML REQUIRED IMPORTED_TARGET pugixml)
endif()

# The hyphenation library has no pkg-config file: its header and library by name, and
# the folder of the system's hyphenation patterns.
find_path(HYPHEN_INCLUDE_DIR hyphen.h REQUIRED)
find_library(HYPHEN_LIBRARY hyphen REQUIRED)
add_library(Hyphen::Hyphen UNKNOWN IMPORTED)
set_target_properties(Hyphen::Hyphen PROPERTIES IMPORTED_LOCATION "${HYPHEN_LIBRARY}"
  INTERFACE_INCLUDE_DIRECTORIES "${HYPHEN_INCLUDE_DIR}")
set(PLV_HYPHEN_DIR "/usr/share/hyphen" CACHE PATH "Folder of the system's hyphenation patterns")
