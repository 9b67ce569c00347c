#!/usr/bin/env bash
# Opens the console on the demo company as the demo agent "ana". Without a display it runs under
# Xvfb and saves screenshots to var/screenshots instead of waiting for a person.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# shellcheck disable=SC1091
. "$ROOT/var/cluster.env"
# shellcheck disable=SC1091
. "$ROOT/var/secrets.env"
export TELEMARKETING_CONFIG="$ROOT/var/telemarketing.conf" TELEMARKETING_PASSWORD="$DEMO_PASSWORD"
# The demo company works on Brazilian time, as its agents' workstations do.
export TZ=${TZ:-America/Sao_Paulo}
export QTWEBENGINE_DISABLE_SANDBOX=1 QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu
HOST=("$ROOT/build/telemarketing-host" --server "$TM_SERVER" --user ana --company 1)

# The card-checkout stand-in on its demo port (127.0.0.1:18443), with the client credentials of the
# demo's payment integration 1; it takes the demo orders' links and payments as its own.
read -r CHECKOUT_ID CHECKOUT_SECRET < <("$ROOT/tools/cluster.sh" psql -tA -F' ' \
  -c "SELECT usuario, senha FROM zelta_mat.integracao_api WHERE id_integracao_api = 1")
CHECKOUT_CLIENT_ID="$CHECKOUT_ID" CHECKOUT_CLIENT_SECRET="$CHECKOUT_SECRET" \
  "$ROOT/build/checkout-standin" --port 18443 --adopt-unknown --no-control >/dev/null &
STANDIN=$!
# The states' registry pages on theirs (127.0.0.1:18444): BA answers "not enabled", AM never
# answers, SC has a redesigned page; the picture code is K7M2P.
"$ROOT/build/registry-standin" --port 18444 >/dev/null 2>&1 &
REGISTRY=$!
trap 'kill "$STANDIN" "$REGISTRY" 2>/dev/null || true' EXIT
unset CHECKOUT_ID CHECKOUT_SECRET

if [ -n "${DISPLAY:-}" ]; then
  "${HOST[@]}"
  exit
fi
rm -rf "$ROOT/var/screenshots"
xvfb-run -a -s "-screen 0 1366x768x24" "${HOST[@]}" --screenshot-dir "$ROOT/var/screenshots"
echo "No display: screenshots saved in var/screenshots:"
ls "$ROOT/var/screenshots"
