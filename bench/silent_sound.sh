# SPDX-License-Identifier: MIT
# silent_sound FOLDER: writes into FOLDER a configuration of libasound's own
# whose default device is ALSA's null device, once, and prints its path, for
# ALSA_CONFIG_PATH: the game measured plays its sounds through the real
# library and is heard nowhere. FOLDER's name has no blank, since libasound
# takes the variable for a list of files.
silent_sound() {
  local config="$1/asound.conf"
  [ -f "$config" ] || echo 'pcm.!default { type null }' >"$config"
  echo "$config"
}
