#!/bin/bash
# Every committed C++ file is in the committed format (.clang-format). Outside a git checkout,
# or with no C++ file listed, it fails instead of checking nothing.
# Usage: check_format.sh CLANG_FORMAT SOURCE_DIR
set -euo pipefail
clang_format=${1:?usage: check_format.sh CLANG_FORMAT SOURCE_DIR}
cd "${2:?usage: check_format.sh CLANG_FORMAT SOURCE_DIR}"
files=$(git ls-files '*.cpp' '*.h')
[ -n "$files" ] || { echo "git lists no C++ file in $PWD" >&2; exit 1; }
git ls-files -z '*.cpp' '*.h' | xargs -0 "$clang_format" --dry-run -Werror
