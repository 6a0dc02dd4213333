// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QString>

#include <cstdint>
#include <vector>

namespace kavrel::assetgen {

// Baseline JPEG, no chroma subsampling, so black and white edges of the sheets
// survive the round trip within a level or two.
void write_jpeg(const QImage& image, const QString& path, int quality);

// 24-bit, bottom-up, BITMAPINFOHEADER: the form every Windows loader reads.
void write_bmp24(const QImage& image, const QString& path);

// GIF89a, one frame, a 256-colour palette of the picture's own (median cut).
void write_gif(const QImage& image, const QString& path);

void write_png(const QImage& image, const QString& path);

// 16-bit PCM mono.
void write_wav(const std::vector<std::int16_t>& samples, int rate, const QString& path);

[[noreturn]] void fail(const QString& message);

}  // namespace kavrel::assetgen
