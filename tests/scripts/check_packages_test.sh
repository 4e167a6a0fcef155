#!/usr/bin/env bash
# scripts/check-packages against scripts/setup's own list (passes) and against copies of it with one package
# taken out, or a name that is no real package put in: each fails and names the package.
# usage: check_packages_test.sh SOURCE_DIR BUILD_DIR
set -u
SRC="$1"
BUILD="$2"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
failed=0

# One case a line: what is done to the list | the package taken out | the name put in | the text the check must print
cases=(
  "own list|||the .* files the build uses all come from"
  "without the OpenGL module|libqt6opengl6-dev||libqt6opengl6-dev is used by the build"
  "without the library xlsxwriter links|zlib1g-dev||zlib1g-dev is used by the build"
  "without Qt's translations|qt6-translations-l10n||qt6-translations-l10n is used by the build"
  "charts under apt's substitute name|qt6-charts-dev|libqt6charts6-dev|libqt6charts6-dev is listed but not installed"
)
for c in "${cases[@]}"; do
  IFS='|' read -r what out in expect <<<"$c"
  setup="$tmp/setup"
  cp "$SRC/scripts/setup" "$setup"
  if [ -n "$out" ]; then
    if ! bash "$setup" --list | grep -qx -- "$out"; then
      echo "FAIL $what: $out is not in scripts/setup's list"
      failed=1
      continue
    fi
    sed -E -i "s/(^|[[:space:]])$out([[:space:]]|\$)/\1$in\2/" "$setup"
    if bash "$setup" --list | grep -qx -- "$out"; then
      echo "FAIL $what: could not take $out out of the list"
      failed=1
      continue
    fi
  fi
  output="$("$SRC/scripts/check-packages" --setup "$setup" "$BUILD" 2>&1)"
  rc=$?
  want=1
  [ -z "$out" ] && want=0
  if [ "$rc" -ne "$want" ] || ! grep -q -- "$expect" <<<"$output"; then
    echo "FAIL $what: exit $rc (expected $want), output:"
    echo "$output"
    failed=1
  else
    echo "ok   $what: $(head -n1 <<<"$output")"
  fi
done
exit $failed
