// SPDX-License-Identifier: MIT
#include "platform/linux/winapi/sound_device.h"

#include <pthread.h>
#include <signal.h>

#include <algorithm>
#include <cstring>
#include <thread>
#include <utility>

namespace win {
namespace {

constexpr std::size_t kFrameBytes = 2 * SoundDevice::kChannels;

// A buffer of four periods of about 512 frames, 11.6 ms each: a new sound
// waits at most one period, the writer wakes 86 times a second while
// something sounds, and a busy moment of the machine does not make it
// stutter.
constexpr unsigned kBufferMicroseconds = 46440;

bool Configure(const AlsaLibrary& alsa, snd_pcm_t* pcm, snd_pcm_uframes_t& buffer,
               snd_pcm_uframes_t& period) {
  if (alsa.pcm_set_params(pcm, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED,
                          SoundDevice::kChannels, SoundDevice::kRate, 1, kBufferMicroseconds) < 0 ||
      alsa.pcm_get_params(pcm, &buffer, &period) < 0 || period == 0 || buffer < period) {
    return false;
  }
  // Started by the first period rather than by a full buffer, so a sound is
  // heard as soon as it is written even when it is shorter than the buffer.
  snd_pcm_sw_params_t* software = nullptr;
  if (alsa.sw_params_malloc(&software) < 0) return false;
  const bool set = alsa.sw_params_current(pcm, software) >= 0 &&
                   alsa.sw_params_set_start_threshold(pcm, software, period) >= 0 &&
                   alsa.sw_params(pcm, software) >= 0;
  alsa.sw_params_free(software);
  return set;
}

}  // namespace

SoundDevice* SoundDevice::Open() {
  const AlsaLibrary* alsa = Alsa();
  if (alsa == nullptr) return nullptr;
  snd_pcm_t* pcm = nullptr;
  if (alsa->pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, 0) < 0) return nullptr;
  snd_pcm_uframes_t buffer = 0;
  snd_pcm_uframes_t period = 0;
  if (!Configure(*alsa, pcm, buffer, period)) {
    alsa->pcm_close(pcm);
    return nullptr;
  }
  auto* device = new SoundDevice(*alsa, pcm, buffer * kFrameBytes, period * kFrameBytes);
  // Signals are the main thread's business; the writer never sees one, so
  // no write of it is cut short by a handler.
  sigset_t all;
  sigset_t before;
  ::sigfillset(&all);
  ::pthread_sigmask(SIG_SETMASK, &all, &before);
  try {
    std::thread writer(&SoundDevice::Run, device);
    ::pthread_setname_np(writer.native_handle(), "kavrel-sound");
    writer.detach();
  } catch (...) {
    ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
    alsa->pcm_close(pcm);
    delete device;
    return nullptr;
  }
  ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
  return device;
}

SoundDevice::SoundDevice(const AlsaLibrary& alsa, snd_pcm_t* pcm, std::size_t buffer_bytes,
                         std::size_t period_bytes)
    : alsa_(alsa), pcm_(pcm), buffer_bytes_(buffer_bytes), period_(period_bytes) {}

void SoundDevice::Play(std::shared_ptr<const SoundSamples> samples) {
  std::shared_ptr<const SoundSamples> replaced;  // let go of outside the lock
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    replaced = std::exchange(next_, std::move(samples));
    asked_ = true;
  }
  asked_for_.notify_one();
}

void SoundDevice::Run() {
  for (;;) PlayUntilSilence(WaitForSound());
}

std::shared_ptr<const SoundSamples> SoundDevice::WaitForSound() {
  std::unique_lock<std::mutex> lock(mutex_);
  asked_for_.wait(lock, [this] { return asked_; });
  asked_ = false;
  return std::move(next_);
}

bool SoundDevice::TakeRequest(std::shared_ptr<const SoundSamples>& sound) {
  std::shared_ptr<const SoundSamples> replaced;
  const std::lock_guard<std::mutex> lock(mutex_);
  if (!asked_) return false;
  asked_ = false;
  replaced = std::exchange(sound, std::move(next_));
  return true;
}

// A period at a time, looking for a new request between two: a new sound
// throws away what is queued of the old one and starts from an empty
// device. After the sound's end a buffer's worth of silence lets its last
// samples play out before the device is stopped, with only silence left in
// it, and the thread goes back to sleep.
void SoundDevice::PlayUntilSilence(std::shared_ptr<const SoundSamples> sound) {
  std::size_t position = 0;
  std::size_t silence = 0;  // bytes of it written since the sound's end
  bool started = false;
  for (;;) {
    if (TakeRequest(sound)) {
      position = 0;
      silence = 0;
      if (started) Restart();
      started = false;
    }
    const std::size_t left = sound ? sound->size() - std::min(position, sound->size()) : 0;
    if (left == 0 && (!started || silence >= buffer_bytes_)) break;
    const std::size_t taken = std::min(left, period_.size());
    if (taken > 0) std::memcpy(period_.data(), sound->data() + position, taken);
    std::memset(period_.data() + taken, 0, period_.size() - taken);
    position += taken;
    silence += period_.size() - taken;
    started = true;
    if (!Write(period_.data(), period_.size() / kFrameBytes)) break;
  }
  if (started) Restart();
}

// Blocks while the device's buffer is full. An underrun or a suspend is
// recovered from; anything else leaves this sound unplayed.
bool SoundDevice::Write(const std::uint8_t* bytes, std::size_t frames) {
  while (frames > 0) {
    const snd_pcm_sframes_t written = alsa_.pcm_writei(pcm_, bytes, frames);
    if (written < 0) {
      if (alsa_.pcm_recover(pcm_, static_cast<int>(written), 1) < 0) return false;
      continue;
    }
    bytes += static_cast<std::size_t>(written) * kFrameBytes;
    frames -= static_cast<std::size_t>(written);
  }
  return true;
}

void SoundDevice::Restart() {
  alsa_.pcm_drop(pcm_);
  alsa_.pcm_prepare(pcm_);
}

}  // namespace win
