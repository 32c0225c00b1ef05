#!/usr/bin/env bash
# Writes a fontconfig file that shows the program only the fonts of the set-up's font packages, so
# a test that leans on a font which merely happens to be installed fails here and not on a user's
# machine. Usage: tools/setup_fonts.sh <folder>; prints the path of the fontconfig file to export as
# FONTCONFIG_FILE.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/tools/setup.sh"

target=${1:?usage: setup_fonts.sh <folder>}
fonts="$target/fonts"
rm -rf "$fonts" "$target/cache"
mkdir -p "$fonts" "$target/cache"

# A folder of links to exactly the packages' files: a package's folder may hold other packages'
# fonts too (DejaVu's core and extra fonts share one).
for package in "${TAVROLIN_PACKAGES[@]}"; do
    [[ $package == fonts-* ]] || continue
    while IFS= read -r file; do
        ln -sf "$file" "$fonts/"
    done < <(dpkg -L "$package" | grep -Ei '\.(ttf|otf|pfb|ttc)$')
done

config="$target/fonts.conf"
cat >"$config" <<EOF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>$fonts</dir>
  <cachedir>$target/cache</cachedir>
  <include ignore_missing="yes">/etc/fonts/conf.d</include>
</fontconfig>
EOF

# The system's rules may name font folders of their own: the file is of use only if they do not.
listed=$(FONTCONFIG_FILE="$config" fc-list : file | grep -cv "^$fonts/" || true)
if [ "$listed" -ne 0 ]; then
    echo "setup_fonts.sh: fonts outside the set-up's packages are still visible" >&2
    exit 1
fi
echo "$config"
