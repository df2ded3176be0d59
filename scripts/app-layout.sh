# Lays out a runnable application folder from the shipped App/ folder and the build. Sourced.
#
# Program files (the host, every built lix library, skins, translations, images) are refreshed on
# every call; the user's settings (Kavri.ini) and widgets (Lix/) are seeded only when the folder
# has none yet, so what a run changed is kept by the next one.

# The hook libraries, shipped beside the host (each built in its own folder of the build tree).
KAVRI_HOOK_LIBRARIES="Quorvin Rusteng"

layout_app() {
  local app="$1" lix name
  mkdir -p "$app"
  tar -C "$KAVRI_ROOT/App" --exclude=./Lix --exclude=./Kavri.ini -cf - . | tar -C "$app" -xf -
  if [ ! -f "$app/Kavri.ini" ]; then
    cp "$KAVRI_ROOT/App/Kavri.ini" "$app/"
    cp -r "$KAVRI_ROOT/App/Lix" "$app/"
  fi
  cp "$KAVRI_BUILD/Kavri/Kavri.exe" "$app/"
  # The hook libraries live beside the host.
  for hook in $KAVRI_HOOK_LIBRARIES; do
    cp "$KAVRI_BUILD/$hook/$hook.dll" "$app/"
  done
  # Deliverable libraries only: the test tree's libraries stay out, and so do the copies laid out
  # before in application folders inside the build tree (this one, the bench's).
  while IFS= read -r lix; do
    name="$(basename "$lix" .lix)"
    mkdir -p "$app/PlugLix/$name"
    cp "$lix" "$app/PlugLix/$name/"
  done < <(find "$KAVRI_BUILD" -name '*.lix' -not -path "$KAVRI_BUILD/tests/*" -not -path "*/PlugLix/*")
}
