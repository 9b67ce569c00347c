#!/usr/bin/env bash
# The project's lint, run by `./run lint` and `./run format` (which install clang-format,
# clang-tidy and clazy, and configure build/ first).
#   tools/lint.sh check [--all]   clang-format on the changed lines, the layers' one-way rule, then
#                                 clang-tidy and clazy on the changed sources (--all: on every
#                                 source); fails on any finding
#   tools/lint.sh format          reformats the changed lines in place
# "Changed" means changed since the base commit: the merge base with main on a branch, the last
# commit on main itself (CI's clean checkout), or TM_LINT_BASE when set; uncommitted and new
# (untracked) files count too.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=${TM_BUILD:-$ROOT/build}
cd "$ROOT"
export GIT_PAGER=cat

base_commit() {
  if [ -n "${TM_LINT_BASE:-}" ]; then git rev-parse --verify "$TM_LINT_BASE^{commit}"; return; fi
  local main="" ref branch
  for ref in main origin/main; do
    main=$(git rev-parse -q --verify "$ref^{commit}") && break
  done
  branch=$(git symbolic-ref -q --short HEAD || true)
  # On a branch other than main: what the branch changed since it left main.
  if [ -n "$main" ] && [ -n "$branch" ] && [ "$branch" != main ]; then git merge-base HEAD "$main"; return; fi
  # On main itself: its last commit.
  git rev-parse -q --verify 'HEAD~1^{commit}' || git rev-parse HEAD
}

BASE=$(base_commit)
sources() { grep -E '\.(cpp|h)$' || true; }
# Tracked C++ files changed since the base (deleted ones left out), then untracked new ones.
changed_tracked() { git diff --name-only --diff-filter=ACMR "$BASE" -- src tests bench tools | sources; }
untracked() { git ls-files --others --exclude-standard -- src tests bench tools | sources; }

format_check() {
  local status=0 file diff
  # git clang-format prints what it would change (and always exits 0 in clang-format 14).
  diff=$(git clang-format --quiet --diff --extensions cpp,h "$BASE" -- src tests bench tools)
  if [ -n "$diff" ]; then echo "$diff"; status=1; fi
  for file in $(untracked); do
    clang-format "$file" | diff -u --label "$file" --label "$file (formatted)" "$file" - || status=1
  done
  if [ $status -ne 0 ]; then
    echo "lint: the lines above are not formatted; ./run format reformats them" >&2
  else
    echo "lint: format of changed lines since $(git rev-parse --short "$BASE"): clean"
  fi
  return $status
}

format_fix() {
  local file
  git clang-format --quiet --force --extensions cpp,h "$BASE" -- src tests bench tools || true
  for file in $(untracked); do clang-format -i "$file"; done
}

# The translation units to check: every project source of the compilation database (--all), or
# the changed .cpp files and those that include a changed header. Prints "autogen TARGET" first
# for each target whose moc output a unit includes ("X.moc"), which must exist before the check.
lint_units() {
  local all=$1 db="$BUILD/compile_commands.json"
  python3 - "$db" "$ROOT" "$all" $(changed_tracked; untracked) <<'PY'
import json, os, re, sys
db, root, everything, changed = sys.argv[1], sys.argv[2], sys.argv[3] == "1", sys.argv[4:]
entries = {e["file"]: e for e in json.load(open(db))
           if re.match(re.escape(root) + r"/(src|tests|bench|tools)/", e["file"])}
text = {unit: open(unit, encoding="utf-8").read() for unit in entries}
units = sorted(entries)
if not everything:
    headers = [os.path.basename(c) for c in changed if c.endswith(".h")]
    includes = re.compile(r'#include\s+"(?:[^"]*/)?(%s)"' % "|".join(map(re.escape, headers))) if headers else None
    wanted = {os.path.join(root, c) for c in changed if c.endswith(".cpp")}
    units = [u for u in units if u in wanted or (includes and includes.search(text[u]))]
autogen = set()
for unit in units:
    if re.search(r'#include\s+"[^"]*\.moc"', text[unit]):
        autogen.update(re.findall(r"/([\w.+-]+_autogen)/include", entries[unit].get("command", " ".join(entries[unit].get("arguments", [])))))
for target in sorted(autogen):
    print("autogen", target)
print("\n".join(units))
PY
}

# The one-way rule between the folders of src/ (docs/DEVELOPING.md), in the changed files: an
# include may point to its own folder or one below, never upward.
LAYERS=(db host dataset framework data payment orders customers attendance console module)
layers_check() {
  local i line from to status=0 files
  files=$( (changed_tracked; untracked) | grep '^src/' || true)
  [ -n "$files" ] || { echo "lint: layers: no changed sources"; return 0; }
  declare -A rank
  for i in "${!LAYERS[@]}"; do rank[${LAYERS[$i]}]=$i; done
  while IFS= read -r line; do
    from=$(cut -d/ -f2 <<<"${line%%:*}")
    to=$(sed -E 's/.*#include[[:space:]]*"([a-z]+)\/.*/\1/' <<<"$line")
    [[ -n ${rank[$from]:-} && -n ${rank[$to]:-} ]] || continue
    if (( ${rank[$to]} > ${rank[$from]} )); then echo "${line%%:*}: includes upward ($from -> $to)"; status=1; fi
  done < <(grep -Hn -E '^[[:space:]]*#include[[:space:]]*"[a-z]+/' $files)
  if [ $status -eq 0 ]; then echo "lint: layers: every include points down"; else
    echo "lint: move what both need down, or declare an interface in the lower folder" >&2; fi
  return $status
}

# Qt-aware checks (clazy): its levels 0 and 1, and three of level 2 that find faults.
#   Left out: non-pod-global-static (the module's named constants are such statics).
CLAZY_CHECKS=level0,level1,no-non-pod-global-static,virtual-call-ctor,old-style-connect,base-class-event
HEADERS='/(src|tests|bench|tools)/'

# One translation unit through clang-tidy (.clang-tidy makes any finding an error) and clazy (any
# warning fails); its findings are printed together, without the tools' counts.
lint_unit() {
  local unit=$1 tidy clazy status=0
  tidy=$(clang-tidy -p "$BUILD" --quiet "$unit" 2>&1) || status=1
  clazy=$(clazy-standalone -p "$BUILD" --checks="$CLAZY_CHECKS" --header-filter="$HEADERS" "$unit" 2>&1) || status=1
  grep -q 'warning:' <<<"$clazy" && status=1
  printf '%s\n%s\n' "$tidy" "$clazy" |
    grep -v -E '^$|^[0-9]+ (warnings?|errors?)( and [0-9]+ errors?)? (generated|treated as errors)|^Suppressed [0-9]+ warnings|^Use -header-filter' || true
  return $status
}

lint_sources() {
  local all=$1 listed units autogen
  listed=$(lint_units "$all")
  autogen=$(echo "$listed" | sed -n 's/^autogen //p')
  units=$(echo "$listed" | grep -v '^autogen ' || true)
  if [ -z "$units" ]; then echo "lint: clang-tidy and clazy: no changed sources"; return 0; fi
  [ -z "$autogen" ] || cmake --build "$BUILD" -j "$(nproc)" --target $autogen >/dev/null
  echo "lint: clang-tidy and clazy on $(echo "$units" | wc -l) sources ($(nproc) at a time)"
  export BUILD CLAZY_CHECKS HEADERS
  export -f lint_unit
  if echo "$units" | xargs -P "$(nproc)" -n 1 bash -c 'lint_unit "$1"' _; then
    echo "lint: clang-tidy and clazy: clean"
  else
    echo "lint: clang-tidy or clazy found the faults above" >&2
    return 1
  fi
}

case "${1:-check}" in
  check)
    all=0; [ "${2:-}" = --all ] && all=1
    status=0
    format_check || status=1
    layers_check || status=1
    lint_sources $all || status=1
    exit $status ;;
  format) format_fix ;;
  *) echo "usage: tools/lint.sh check [--all] | format" >&2; exit 2 ;;
esac
