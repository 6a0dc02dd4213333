# SPDX-License-Identifier: MIT
# A configuration of libasound's own whose default device writes the raw
# samples played to $WORK/audio.raw: the game's sound goes through the real
# library without reaching the machine's sound card. In $WORK, whose name
# has no blanks: libasound takes ALSA_CONFIG_PATH for a list of files.
sound_config() {
  local config="$WORK/asound.conf"
  if [ ! -f "$config" ]; then
    printf '%s\n' 'pcm.!default {' '  type file' '  slave.pcm "nothing"' \
      "  file \"$WORK/audio.raw\"" '  format "raw"' '}' 'pcm.nothing { type null }' >"$config"
    chmod a+r "$config"
  fi
  echo "$config"
}
