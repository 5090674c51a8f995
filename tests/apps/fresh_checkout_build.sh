#!/usr/bin/env bash
# Builds the generated content of a fresh checkout whose content/ is read-only, in a fresh build tree:
# the build must succeed, leave every file of the checkout as it was (bytes, times and modes), and a
# second build must have nothing to do.
# Usage: [LEVELC=PROGRAM] [ARTC=PROGRAM] [SOUNDC=PROGRAM] fresh_checkout_build.sh SOURCE_DIR WORK_DIR. Exits 77 (skipped) when SOURCE_DIR is no git checkout.
set -euo pipefail
source_dir=$1
work=$2

files=$(git -C "$source_dir" ls-files -z 2>/dev/null | tr '\0' '\n' | wc -l) || true
[ "${files:-0}" -gt 0 ] || { echo "not a git checkout: $source_dir"; exit 77; }

[ ! -d "$work" ] || chmod -R u+w "$work"
rm -rf "$work"
mkdir -p "$work/checkout"
# What a clone holds: the tracked files (as they are in the working tree), with fresh times.
git -C "$source_dir" ls-files -z | tar -C "$source_dir" --null -T - -cf - | tar -C "$work/checkout" -m -xf -
chmod -R a-w "$work/checkout/content"

snapshot() {
    (cd "$work/checkout" && find . -printf '%p %y %m %s %T@\n' | sort && find . -type f -print0 | sort -z |
        xargs -0 sha256sum)
}
snapshot >"$work/before.txt"

# LEVELC, ARTC and SOUNDC, when given, are the already built tools, so the test need not compile them.
cmake -S "$work/checkout" -B "$work/build" -G Ninja -DBILLIARDS_BUILD_TESTS=OFF -DBILLIARDS_BUILD_BENCH=OFF \
    ${LEVELC:+-DBILLIARDS_LEVELC="$LEVELC"} ${ARTC:+-DBILLIARDS_ARTC="$ARTC"} ${SOUNDC:+-DBILLIARDS_SOUNDC="$SOUNDC"} \
    >"$work/configure.log" || { cat "$work/configure.log"; exit 1; }
targets=(enciphered_content art_content sound_content)
cmake --build "$work/build" --target "${targets[@]}"
# The build system checks its source globs on every run; anything else it does is work left over.
second=$(cmake --build "$work/build" --target "${targets[@]}")
left=$(grep -E '^\[[0-9]+/[0-9]+\]' <<<"$second" | grep -v 'Re-checking globbed directories' || true)
if [ -n "$left" ]; then
    echo "a second build still has work to do:"
    echo "$second"
    exit 1
fi

snapshot >"$work/after.txt"
if ! diff "$work/before.txt" "$work/after.txt"; then
    echo "the build changed the checkout (above: < before, > after)"
    exit 1
fi
# Each input of the level build makes it run again (the bytes stay the same, so nothing is written).
for input in content-src/levels/level_0_1.json content-src/levels content/settings.json; do
    touch "$work/checkout/$input"
    again=$(cmake --build "$work/build" --target enciphered_content)
    if ! grep -q 'Building the levels' <<<"$again"; then
        echo "changing $input did not build the levels again:"
        echo "$again"
        exit 1
    fi
done
chmod -R u+w "$work/checkout/content"
rm -rf "$work"
echo "fresh checkout: built, unchanged, nothing left to do"
