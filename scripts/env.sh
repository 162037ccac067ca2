# Shared by scripts/run and scripts/test: the checkout's root and compiler-cache settings.
# ccache keys paths relative to the checkout, so a fresh clone in another folder (CI)
# reuses what an earlier build cached. The product's libraries and the test programs
# include precompiled headers, which ccache caches only with the sloppiness below (the
# headers use no time macros).
PLV_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export CCACHE_BASEDIR="$PLV_ROOT"
export CCACHE_NOHASHDIR=1
export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-5G}
export CCACHE_SLOPPINESS=pch_defines,time_macros
PLV_JOBS=${PLV_JOBS:-$(nproc)}
