// Pictures of image components (the other components are plain data).
#include "platform/report/component.h"

#include <QImage>

namespace rpt {

Image::Image(std::string name) : Component(std::move(name)) {}
Image::~Image() = default;

bool Image::LoadFromBytes(const std::vector<unsigned char>& bytes) {
  QImage image;
  if (bytes.empty() || !image.loadFromData(bytes.data(), static_cast<int>(bytes.size())) || image.isNull()) {
    picture_.reset();
    return false;
  }
  picture_ = std::make_shared<const QImage>(std::move(image));
  return true;
}

bool Image::LoadFromFile(const std::string& path) {
  QImage image;
  if (!image.load(QString::fromStdString(path)) || image.isNull()) {
    picture_.reset();
    return false;
  }
  picture_ = std::make_shared<const QImage>(std::move(image));
  return true;
}

void Image::SetPicture(const QImage& image) {
  if (image.isNull())
    picture_.reset();
  else
    picture_ = std::make_shared<const QImage>(image);
}

void Image::Clear() {
  picture_.reset();
}

}  // namespace rpt
