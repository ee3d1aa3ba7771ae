// A streaming PDF writer for display lists: each page is written out as it
// comes (so a long report never accumulates in memory; its content is
// compressed on a second thread while the next page is laid out), texts in
// compact text objects over embedded TrueType subsets, pictures as
// compressed images.
#pragma once

#include <QByteArray>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/report/page.h"
#include "platform/report/pdf_deflate.h"

class QIODevice;

namespace rpt {

struct GlyphInfo;

class PdfWriter {
 public:
  /// Writes to `out` (already open); `title` and `creator` go to the document
  /// info. `deflate_level` is for measuring other levels (see kPdfDeflateLevel).
  PdfWriter(QIODevice& out, std::string title, std::string creator, int deflate_level = kPdfDeflateLevel);
  ~PdfWriter();
  PdfWriter(const PdfWriter&) = delete;
  PdfWriter& operator=(const PdfWriter&) = delete;

  void AddPage(const Page& page);
  /// Writes the fonts, the page tree and the cross-reference table.
  void Finish();
  /// False once a write to the device failed.
  bool Ok() const { return ok_; }

 private:
  struct FontUse {
    std::string resource;  // "F1"
    int font_object = 0;
    Font face;  // the face (size and colour unused)
    /// What each code shows and reads back as. Codes are given in the order
    /// of first use, one per character (a character has one glyph in a
    /// face; one glyph may stand for several characters, .notdef for every
    /// character no face draws, and each still reads back as itself). The
    /// first kOneByteCodes take one byte in the content, the rest two.
    struct Coded {
      std::uint32_t glyph;
      char32_t character;
      int width;  // advance in thousandths of an em, as the font's /W says
    };
    std::vector<Coded> by_code;
    std::vector<std::int32_t> code_of_small;           // by character below kSmallCharacters; -1: none yet
    std::map<char32_t, std::uint32_t> code_of_large;   // the other characters
    /// The code that shows glyph `g` and reads back as `c`.
    std::uint32_t Code(const GlyphInfo& g, char32_t c);
  };
  int Reserve();
  void BeginObject(int number);
  void EndObject();
  void Write(const char* text);
  void Write(const std::string& text);
  void Write(const QByteArray& bytes);
  void WriteStream(int number, const QByteArray& data, const std::string& extra_dict = "");
  void WritePacked(int number, const QByteArray& packed, const std::string& extra_dict = "");
  /// Writes the page whose content the second thread was compressing.
  void WritePendingPage();
  FontUse& FontFor(const Font& font);
  /// The face that draws glyph `g` of a text in `font`: its own or a fallback face.
  FontUse& FontOfGlyph(const Font& font, FontUse& own, const GlyphInfo& g);
  std::string ImageFor(const ImageItem& image);
  void WriteFont(FontUse& use);

  QIODevice& out_;
  std::string title_, creator_;
  bool ok_ = true;
  qint64 position_ = 0;
  std::vector<qint64> offsets_;  // by object number; 0 until written
  int catalog_ = 0, pages_ = 0, resources_ = 0, info_ = 0;
  std::vector<int> page_objects_;
  std::map<std::string, FontUse> fonts_;                  // by face key
  // The face of the last text: texts come in runs of one face, found once a run.
  Font last_face_;
  FontUse* last_use_ = nullptr;
  std::unique_ptr<Deflater> deflater_;               // fonts and pictures
  std::unique_ptr<BackgroundDeflater> page_deflater_;  // page contents, on a second thread
  struct PendingPage {
    int content = 0, page_object = 0;
    std::string dict;  // the page object's dictionary
  };
  std::optional<PendingPage> pending_page_;
  std::map<qint64, std::pair<std::string, int>> images_;  // by picture cache key: resource, object
};

}  // namespace rpt
