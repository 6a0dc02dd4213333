// SPDX-License-Identifier: MIT
// The few functions of ALSA's PCM interface the sound device calls, taken
// from libasound when the device is first opened rather than linked: the
// library and the plugins it brings would otherwise be mapped before the
// splash, and a machine without it still plays, silently.
#pragma once

#include <alsa/asoundlib.h>

namespace win {

// Each as `member, libasound's name`; one list for the table and its loading.
#define KAVREL_ALSA_FUNCTIONS(X)                                          \
  X(pcm_open, snd_pcm_open)                                               \
  X(pcm_close, snd_pcm_close)                                             \
  X(pcm_set_params, snd_pcm_set_params)                                   \
  X(pcm_get_params, snd_pcm_get_params)                                   \
  X(sw_params_malloc, snd_pcm_sw_params_malloc)                           \
  X(sw_params_free, snd_pcm_sw_params_free)                               \
  X(sw_params_current, snd_pcm_sw_params_current)                         \
  X(sw_params_set_start_threshold, snd_pcm_sw_params_set_start_threshold) \
  X(sw_params, snd_pcm_sw_params)                                         \
  X(pcm_writei, snd_pcm_writei)                                           \
  X(pcm_prepare, snd_pcm_prepare)                                         \
  X(pcm_drop, snd_pcm_drop)                                               \
  X(pcm_recover, snd_pcm_recover)

struct AlsaLibrary {
#define KAVREL_ALSA_MEMBER(member, name) decltype(&::name) member;
  KAVREL_ALSA_FUNCTIONS(KAVREL_ALSA_MEMBER)
#undef KAVREL_ALSA_MEMBER
};

// Loaded at the first call and kept for the rest of the run, with its
// error reports silenced; null when libasound or one of these is missing.
const AlsaLibrary* Alsa();

}  // namespace win
