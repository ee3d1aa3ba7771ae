// Fonts, colours and alignment of report components.
#pragma once

#include <cstdint>
#include <string>

#include "platform/report/units.h"

namespace rpt {

/// 0xRRGGBB.
using Color = std::uint32_t;
constexpr Color kBlack = 0x000000;
constexpr Color kWhite = 0xFFFFFF;
constexpr Color kSilver = 0xC0C0C0;

struct Font {
  std::string name = "Arial";
  Points size{10};
  bool bold = false;
  bool italic = false;
  bool underline = false;
  Color color = kBlack;
  friend bool operator==(const Font&, const Font&) = default;
};

enum class Alignment { Left, Right, Center };

const char* AlignmentName(Alignment alignment);

}  // namespace rpt
