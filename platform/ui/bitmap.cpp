// Decoding of Windows bitmap files.
#include "platform/ui/bitmap.h"

namespace ui {

bool Bitmap::LoadFromBytes(const std::vector<unsigned char>& bytes) {
  // Only the bitmap format: anything else (a PNG stored by mistake, a cut
  // file) is no bitmap, as the suite's bitmap object would refuse it.
  if (bytes.size() < 2 || bytes[0] != 'B' || bytes[1] != 'M' ||
      !picture_.loadFromData(bytes.data(), static_cast<int>(bytes.size()), "BMP")) {
    picture_ = QImage();
    return false;
  }
  return true;
}

}  // namespace ui
