// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QString>

#include <cstdint>
#include <vector>

namespace kavrel::assetgen {

// Baseline JPEG, no chroma subsampling, so black and white edges of the sheets
// survive the round trip within a level or two.
void WriteJpeg(const QImage& image, const QString& path, int quality);

// 24-bit, bottom-up, BITMAPINFOHEADER: the form every Windows loader reads.
void WriteBmp24File(const QImage& image, const QString& path);

// GIF89a, one frame, a 256-colour palette of the picture's own (median cut).
void WriteGif(const QImage& image, const QString& path);

void WritePng(const QImage& image, const QString& path);

// 16-bit PCM mono.
void WriteWav(const std::vector<std::int16_t>& samples, int rate, const QString& path);

[[noreturn]] void Fail(const QString& message);

}  // namespace kavrel::assetgen
