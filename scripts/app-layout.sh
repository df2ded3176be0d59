# Installs the build (cmake --install, release build, stripped) and lays the user's application
# folder out from it. Sourced.
#
# Programs and shipped files are replaced at every layout, except those the user changed since the
# last one (a skin or translation pack installs over shipped files): those stay the user's. So do
# the widgets (Lix/), the trash (Trash/) and the settings (Kavri.ini): the first layout seeds the
# widgets and settings, later ones only add the sections of the shipped Kavri.ini that the user's
# file lacks (a widget kind new in this build). <app>/.kavri-layout records what the last layout
# wrote, as md5sum lines.

# install_build <folder>: the application folder as the build ships it.
install_build() {
  rm -rf "$1"
  cmake --install "$KAVRI_BUILD" --prefix "$1" --strip >/dev/null
}

# The checksum the last layout recorded for a file of the folder; empty when it laid none out.
recorded_sum() {
  awk -v file="$2" 'substr($0, 35) == file { print substr($0, 1, 32) }' "$1"
}

# Whether a file of the application folder is ours to replace.
replaceable() {
  local app="$1" file="$2" manifest="$1/.kavri-layout" recorded
  [ -e "$app/$file" ] || return 0
  [ -f "$manifest" ] || return 0  # laid out before layouts were recorded: all of it shipped
  recorded="$(recorded_sum "$manifest" "$file")"
  [ -n "$recorded" ] && [ "$recorded" = "$(md5sum < "$app/$file" | cut -c1-32)" ]
}

# add_missing_sections <shipped ini> <user's ini>
add_missing_sections() {
  local section
  while IFS= read -r section; do
    grep -qiF "$section" "$2" && continue
    printf '\r\n' >> "$2"
    awk -v wanted="$section" '{ line = $0; sub(/\r$/, "", line) }
      line ~ /^\[/ { inside = (tolower(line) == tolower(wanted)) }
      inside { print }' "$1" >> "$2"
  done < <(tr -d '\r' < "$1" | grep -o '^\[[^]]*\]')
}

# layout_app <installed folder> <application folder>
layout_app() {
  local stage="$1" app="$2" next file
  mkdir -p "$app"
  [ -d "$app/Lix" ] || cp -r "$stage/Lix" "$app/"
  if [ -f "$app/Kavri.ini" ]; then
    add_missing_sections "$stage/Kavri.ini" "$app/Kavri.ini"
  else
    cp "$stage/Kavri.ini" "$app/"
  fi
  next="$(mktemp)"
  while IFS= read -r -d '' file; do
    file="${file#./}"
    replaceable "$app" "$file" || continue
    mkdir -p "$(dirname "$app/$file")"
    cp "$stage/$file" "$app/$file"
    (cd "$app" && md5sum "$file") >> "$next"
  done < <(cd "$stage" && find . -type f ! -path './Lix/*' ! -name Kavri.ini -print0)
  mv "$next" "$app/.kavri-layout"
}
