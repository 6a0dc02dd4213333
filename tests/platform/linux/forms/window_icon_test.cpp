// SPDX-License-Identifier: MIT
// The windows' icons from the stored icon sets, read by the real decoder.
#include <QIcon>
#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

#include "platform/linux/forms/window_icon.h"
#include "tests/platform/linux/forms/error_of.h"

namespace {

using forms_test::ErrorOf;

// QImage's == treats images of different formats as unequal, so both sides are brought to one
// format; alpha is kept and compared too.
QImage Opaque(const QImage& image) { return image.convertToFormat(QImage::Format_ARGB32); }

TEST(WindowIconTest, EverySizeOfTheSetIsThereAsItsFileHasIt) {
  const QIcon icon = forms::internal::WindowIcon("with-sizes.bmp");
  EXPECT_EQ(icon.availableSizes(), (QList<QSize>{{16, 16}, {32, 32}}));
  for (const int side : {16, 32}) {
    const QImage file(QStringLiteral(KAVREL_ICON_DIR "/%1x%1/apps/kavrel.png").arg(side));
    // Two null images compare equal, so a missing file has to stop the test here.
    ASSERT_FALSE(file.isNull());
    // The ratio 1.0 asks for side x side pixels, whatever the screen's scaling.
    EXPECT_EQ(Opaque(icon.pixmap(QSize(side, side), 1.0).toImage()), Opaque(file)) << side;
  }
}

TEST(WindowIconTest, EveryWindowOfOnePictureSharesOneIcon) {
  // Equal keys mean both calls returned the same shared icon data, not two equal pictures loaded
  // apart.
  EXPECT_EQ(forms::internal::WindowIcon("with-sizes.bmp").cacheKey(),
            forms::internal::WindowIcon("with-sizes.bmp").cacheKey());
}

TEST(WindowIconTest, WithoutASetThePictureItselfIsTheIcon) {
  const QIcon icon = forms::internal::WindowIcon("test-4x3.bmp");
  EXPECT_EQ(icon.availableSizes(), (QList<QSize>{{4, 3}}));
}

TEST(WindowIconTest, NeitherSetNorPictureIsAnError) {
  EXPECT_EQ(ErrorOf([] { forms::internal::WindowIcon("nothing.bmp"); }),
            forms::error::kResourceNotFound);
}

}  // namespace
