// SPDX-License-Identifier: MIT
// The few functions of ALSA's PCM interface the sound device calls, taken
// from libasound when the device is first opened rather than linked: the
// library and the plugins it brings would otherwise be mapped before the
// splash, and a machine without it still plays, silently.
#pragma once

#include <alsa/asoundlib.h>

namespace win {

struct AlsaLibrary {
  decltype(&::snd_pcm_open) pcm_open;
  decltype(&::snd_pcm_close) pcm_close;
  decltype(&::snd_pcm_set_params) pcm_set_params;
  decltype(&::snd_pcm_get_params) pcm_get_params;
  decltype(&::snd_pcm_sw_params_malloc) sw_params_malloc;
  decltype(&::snd_pcm_sw_params_free) sw_params_free;
  decltype(&::snd_pcm_sw_params_current) sw_params_current;
  decltype(&::snd_pcm_sw_params_set_start_threshold) sw_params_set_start_threshold;
  decltype(&::snd_pcm_sw_params) sw_params;
  decltype(&::snd_pcm_writei) pcm_writei;
  decltype(&::snd_pcm_prepare) pcm_prepare;
  decltype(&::snd_pcm_drop) pcm_drop;
  decltype(&::snd_pcm_recover) pcm_recover;
};

// Loaded at the first call and kept for the rest of the run, with its
// error reports silenced; null when libasound or one of these is missing.
const AlsaLibrary* Alsa();

}  // namespace win
