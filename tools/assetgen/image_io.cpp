// SPDX-License-Identifier: MIT
#include "image_io.h"

#include <QFile>

#include "platform/common/bmp_writer.h"

#include <jpeglib.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace kavrel::assetgen {

// Writes pictures and sound samples to files: JPEG through libjpeg, BMP through a shared encoder,
// PNG through Qt, while GIF and WAV are put together here byte by byte. A detected error prints a
// message and ends the program with status 1, so the writers return nothing and their callers have
// no result to check. For a GIF, MedianCut chooses the palette, Nearest maps the dithered pixels
// to it and LzwEncode packs the indices.
void Fail(const QString& message) {
  std::fprintf(stderr, "kavrel_assetgen: %s\n", qPrintable(message));
  std::exit(1);
}

namespace {

// A short write counts as a failure too, not just an error from write.
void Save(const QByteArray& bytes, const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
    Fail("cannot write " + path);
}

// Low byte first, as GIF and WAV require: 300 becomes 0x2C, 0x01. Bits above the lowest 16 are
// dropped.
void Put16(QByteArray& out, unsigned v) {
  out.append(static_cast<char>(v & 0xFF));
  out.append(static_cast<char>((v >> 8) & 0xFF));
}

void Put32(QByteArray& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

}  // namespace

void WriteJpeg(const QImage& source, const QString& path, int quality) {
  const QImage image = source.convertToFormat(QImage::Format_RGB888);
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  // Must be set before jpeg_create_compress, which already reports its errors through it. The
  // standard handler ends the program on a fatal error, so no return codes are checked below.
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // With a null buffer libjpeg allocates the memory itself and enlarges it as needed; this
  // function has to free it.
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(image.width());
  info.image_height = static_cast<JDIMENSION>(image.height());
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  // Chooses its defaults from the input colour space, so that must be set first, and the settings
  // below must follow or they would be overwritten.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  // Equal sampling factors keep the colour channels at full resolution; the default would halve
  // them in both directions and blur coloured edges.
  for (int c = 0; c < info.num_components; ++c) {
    info.comp_info[c].h_samp_factor = 1;
    info.comp_info[c].v_samp_factor = 1;
  }
  info.optimize_coding = TRUE;
  info.dct_method = JDCT_ISLOW;
  info.write_JFIF_header = TRUE;
  jpeg_start_compress(&info, TRUE);
  // jpeg_write_scanlines advances next_scanline, which ends the loop.
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(image.constScanLine(static_cast<int>(info.next_scanline)));
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  // Buffer and size are final once jpeg_finish_compress has run. The bytes are copied into the
  // QByteArray, and the buffer is released after that.
  Save(QByteArray(reinterpret_cast<const char*>(buffer), static_cast<qsizetype>(size)), path);
  std::free(buffer);
}

void WriteBmp24File(const QImage& source, const QString& path) {
  const QImage image = source.convertToFormat(QImage::Format_RGB32);
  // The encoder is given the row stride in pixels, hence the division by four bytes. An empty
  // result means that the size cannot be encoded.
  const std::vector<std::uint8_t> bytes =
      common::EncodeBmp24({reinterpret_cast<const std::uint32_t*>(image.constBits()),
                           static_cast<std::size_t>(image.bytesPerLine()) / sizeof(std::uint32_t),
                           image.width(), image.height()});
  if (bytes.empty()) Fail("cannot write " + path + ": no BMP holds that size");
  Save(
      QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())),
      path);
}

void WritePng(const QImage& image, const QString& path) {
  if (!image.save(path, "PNG")) Fail("cannot write " + path);
}

namespace {

struct Box {
  std::vector<QRgb> colours;
};

// Median cut: split the box with the widest channel at its median until there
// are 256 boxes; each box's mean is a palette entry.
std::vector<QRgb> MedianCut(std::vector<QRgb> colours, int wanted) {
  std::vector<std::vector<QRgb>> boxes{std::move(colours)};
  // Returns the widest channel range in a box and reports which channel it is; on a tie the lower
  // channel wins, red before green before blue.
  auto spread = [](const std::vector<QRgb>& box, int& channel) {
    int lo[3] = {255, 255, 255}, hi[3] = {0, 0, 0};
    for (QRgb c : box) {
      const int v[3] = {qRed(c), qGreen(c), qBlue(c)};
      for (int i = 0; i < 3; ++i) {
        lo[i] = std::min(lo[i], v[i]);
        hi[i] = std::max(hi[i], v[i]);
      }
    }
    channel = 0;
    for (int i = 1; i < 3; ++i)
      if (hi[i] - lo[i] > hi[channel] - lo[channel]) channel = i;
    return hi[channel] - lo[channel];
  };
  while (static_cast<int>(boxes.size()) < wanted) {
    int best = -1, best_spread = 0, best_channel = 0;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      int channel = 0;
      const int s = spread(boxes[i], channel);
      // The range is weighted by the pixel count, capped at 64, so a few stray pixels do not use
      // up the palette: range 200 with 2 pixels scores 400, range 20 with 1000 pixels scores 1280
      // and is split first.
      if (boxes[i].size() > 1 &&
          s * static_cast<int>(std::min<std::size_t>(boxes[i].size(), 64)) > best_spread) {
        best_spread = s * static_cast<int>(std::min<std::size_t>(boxes[i].size(), 64));
        best = static_cast<int>(i);
        best_channel = channel;
      }
    }
    // No box with several pixels has any range left, so each box holds a single colour and further
    // cuts would gain nothing.
    if (best < 0) break;
    auto& box = boxes[static_cast<std::size_t>(best)];
    auto key = [best_channel](QRgb c) {
      return best_channel == 0 ? qRed(c) : best_channel == 1 ? qGreen(c) : qBlue(c);
    };
    // Equal keys are ordered by the whole pixel value, so the result does not depend on how
    // std::sort treats ties.
    std::sort(box.begin(), box.end(),
              [&](QRgb a, QRgb b) { return key(a) < key(b) || (key(a) == key(b) && a < b); });
    // A chosen box has at least two pixels, so neither half is empty: 5 pixels split into 2 and 3.
    // The push_back below may move the vector's storage, so box must not be used after it.
    std::vector<QRgb> upper(box.begin() + static_cast<std::ptrdiff_t>(box.size() / 2), box.end());
    box.resize(box.size() / 2);
    boxes.push_back(std::move(upper));
  }
  std::vector<QRgb> palette;
  for (const auto& box : boxes) {
    long r = 0, g = 0, b = 0;
    for (QRgb c : box) {
      r += qRed(c);
      g += qGreen(c);
      b += qBlue(c);
    }
    const long n = static_cast<long>(box.size());
    // Adding n / 2 rounds to the nearest value instead of down.
    palette.push_back(qRgb(static_cast<int>((r + n / 2) / n), static_cast<int>((g + n / 2) / n),
                           static_cast<int>((b + n / 2) / n)));
  }
  // Filled up with black because the GIF header written later announces exactly 256 entries.
  palette.resize(256, qRgb(0, 0, 0));
  return palette;
}

int Nearest(const std::vector<QRgb>& palette, int r, int g, int b) {
  int best = 0;
  long best_d = -1;
  for (std::size_t i = 0; i < palette.size(); ++i) {
    const long dr = qRed(palette[i]) - r, dg = qGreen(palette[i]) - g, db = qBlue(palette[i]) - b;
    // Squared distance with green weighted most: a difference of 10 costs 400 in green, 300 in red
    // and 200 in blue. On a tie the lower index stays.
    const long d = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
    if (best_d < 0 || d < best_d) {
      best_d = d;
      best = static_cast<int>(i);
    }
  }
  return best;
}

// Variable-width LZW as GIF wants it: 8-bit root, clear code 256, end 257,
// codes up to 12 bits, reset when the table is full.
QByteArray LzwEncode(const std::vector<std::uint8_t>& indices) {
  QByteArray out;
  std::uint32_t bit_buffer = 0;
  int bit_count = 0;
  int code_size = 9;
  auto put_code = [&](int code) {
    // Codes are packed from the lowest bit up. At most 7 bits are waiting here and a code has at
    // most 12, so 32 bits suffice.
    bit_buffer |= static_cast<std::uint32_t>(code) << bit_count;
    bit_count += code_size;
    while (bit_count >= 8) {
      out.append(static_cast<char>(bit_buffer & 0xFF));
      bit_buffer >>= 8;
      bit_count -= 8;
    }
  };
  constexpr int kClear = 256, kEnd = 257;
  // Maps a known string's code plus the next byte to the code of the longer string.
  std::map<std::pair<int, int>, int> table;
  int next_code = 258;
  put_code(kClear);
  int prefix = -1;
  for (std::uint8_t k : indices) {
    // -1 means that no string has been started, which happens just at the first pixel.
    if (prefix < 0) {
      prefix = k;
      continue;
    }
    const auto found = table.find({prefix, k});
    if (found != table.end()) {
      prefix = found->second;
      continue;
    }
    put_code(prefix);
    if (next_code < 4096) {
      // Assigning code 512 brings next_code to 513, above 1 << 9, so the following codes take 10
      // bits.
      table[{prefix, k}] = next_code++;
      // The decoder widens one code later than the encoder adds the entry.
      if (next_code > (1 << code_size) && code_size < 12) ++code_size;
    } else {
      // Written before the reset, since the decoder still reads 12-bit codes at this point.
      put_code(kClear);
      table.clear();
      next_code = 258;
      code_size = 9;
    }
    // The byte that broke the match starts the next string, whether or not the table was cleared.
    prefix = k;
  }
  if (prefix >= 0) put_code(prefix);
  put_code(kEnd);
  // The last partial byte goes out with its unused high bits zero.
  if (bit_count > 0) out.append(static_cast<char>(bit_buffer & 0xFF));
  return out;
}

}  // namespace

void WriteGif(const QImage& source, const QString& path) {
  const QImage image = source.convertToFormat(QImage::Format_RGB32);
  const int w = image.width(), h = image.height();
  std::vector<QRgb> colours;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) colours.push_back(image.pixel(x, y) | 0xFF000000u);
  const std::vector<QRgb> palette = MedianCut(colours, 256);

  // Light Floyd-Steinberg dithering keeps the skin and sky gradients smooth.
  std::vector<std::array<double, 3>> work(static_cast<std::size_t>(w * h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const QRgb c = image.pixel(x, y);
      work[static_cast<std::size_t>(y * w + x)] = {double(qRed(c)), double(qGreen(c)),
                                                   double(qBlue(c))};
    }
  std::vector<std::uint8_t> indices(static_cast<std::size_t>(w * h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      auto& p = work[static_cast<std::size_t>(y * w + x)];
      // The running value includes errors from earlier pixels and can leave 0..255, so it is
      // rounded and clamped for the palette lookup. The error below is taken from the unclamped
      // value.
      const int r = std::clamp(static_cast<int>(p[0] + 0.5), 0, 255);
      const int g = std::clamp(static_cast<int>(p[1] + 0.5), 0, 255);
      const int b = std::clamp(static_cast<int>(p[2] + 0.5), 0, 255);
      const int index = Nearest(palette, r, g, b);
      indices[static_cast<std::size_t>(y * w + x)] = static_cast<std::uint8_t>(index);
      // Half of the error is dropped to keep the dithering faint: an error of 8 passes on 4, of
      // which 1.75 goes to the right-hand neighbour.
      const double err[3] = {(p[0] - qRed(palette[static_cast<std::size_t>(index)])) * 0.5,
                             (p[1] - qGreen(palette[static_cast<std::size_t>(index)])) * 0.5,
                             (p[2] - qBlue(palette[static_cast<std::size_t>(index)])) * 0.5};
      auto spread = [&](int dx, int dy, double f) {
        const int nx = x + dx, ny = y + dy;
        // Shares that fall outside the picture are lost. ny needs no lower check because dy is 0
        // or 1; every target is a pixel still to be visited.
        if (nx < 0 || nx >= w || ny >= h) return;
        auto& q = work[static_cast<std::size_t>(ny * w + nx)];
        for (int i = 0; i < 3; ++i) q[static_cast<std::size_t>(i)] += err[i] * f;
      };
      spread(1, 0, 7.0 / 16);
      spread(-1, 1, 3.0 / 16);
      spread(0, 1, 5.0 / 16);
      spread(1, 1, 1.0 / 16);
    }

  QByteArray out("GIF89a");
  // The format has 16 bits for each side, so neither may exceed 65535.
  Put16(out, static_cast<unsigned>(w));
  Put16(out, static_cast<unsigned>(h));
  out.append(static_cast<char>(0xF7));  // global table, 8 bits colour resolution, 256 entries
  out.append('\0');                     // background index
  out.append('\0');                     // square pixels
  for (QRgb c : palette) {
    out.append(static_cast<char>(qRed(c)));
    out.append(static_cast<char>(qGreen(c)));
    out.append(static_cast<char>(qBlue(c)));
  }
  // Starts the image block: its position at the top left corner, then its size, here the whole
  // screen.
  out.append(',');
  Put16(out, 0);
  Put16(out, 0);
  Put16(out, static_cast<unsigned>(w));
  Put16(out, static_cast<unsigned>(h));
  out.append('\0');  // no local table, not interlaced
  // The root code size. It makes 256 the clear code and 9 bits the first code width, as LzwEncode
  // assumes.
  out.append(static_cast<char>(8));
  const QByteArray data = LzwEncode(indices);
  // Image data goes out in blocks of up to 255 bytes, each after its length: 600 bytes become 255,
  // 255 and 90. The empty block below ends them, and the semicolon ends the file.
  for (qsizetype at = 0; at < data.size(); at += 255) {
    const qsizetype n = std::min<qsizetype>(255, data.size() - at);
    out.append(static_cast<char>(n));
    out.append(data.mid(at, n));
  }
  out.append('\0');
  out.append(';');
  Save(out, path);
}

void WriteWav(const std::vector<std::int16_t>& samples, int rate, const QString& path) {
  const auto data_bytes = static_cast<std::uint32_t>(samples.size() * 2);
  QByteArray out("RIFF");
  // Counts everything after this field: 4 bytes for WAVE, 24 for the format chunk, 8 for the data
  // header, then the samples. With 1000 samples that is 2036.
  Put32(out, 36 + data_bytes);
  out.append("WAVEfmt ");
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, 1);  // mono
  Put32(out, static_cast<std::uint32_t>(rate));
  // Bytes per second, at two bytes a sample: a rate of 44100 gives 88200. The next two fields are
  // bytes per frame and bits per sample.
  Put32(out, static_cast<std::uint32_t>(rate * 2));
  Put16(out, 2);
  Put16(out, 16);
  out.append("data");
  Put32(out, data_bytes);
  // The cast keeps the two's complement bits, so -2 is stored as 0xFE, 0xFF.
  for (std::int16_t s : samples) Put16(out, static_cast<std::uint16_t>(s));
  Save(out, path);
}

}  // namespace kavrel::assetgen
