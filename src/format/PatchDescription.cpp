/*
 * Reads and prints the patch description from one table of fields, so reading and dumping share
 * its order, widths and counts. ReadFromHose lets the base take the header and the raw copy first,
 * then fills the members. DumpFields writes the base's lines and then one line per table entry.
 */
#include "format/PatchDescription.h"

#include <array>
#include <span>

#include "bitstream/BitReader.h"
#include "common/Errors.h"
#include "format/DescriptionFields.h"
#include "text/LineBuilder.h"
#include "text/NameTables.h"

namespace ps {

bool TPatchDescription::ReadFromHose(TBitHose& hose) {
  bool result = TPatchChunk::ReadFromHose(hose);
  TBitReader reader(hose);
  try {
    for (const TDescriptionField& field : DescriptionFields())
      for (int i = 0; i < field.Count; ++i) field.Set(*this, i, reader.Take(field.Bits));
    return true;
  } catch (const ERangeError&) {
    // The bits ran out inside the table: fields set before keep their values, and the base's
    // result decides.
    return result;
  }
}

void TPatchDescription::DumpFields(TDumpContext& out, int level) const {
  TPatchChunk::DumpFields(out, level);
  for (const TDescriptionField& field : DescriptionFields()) {
    TLineBuilder line(out.Lines, level);
    line.Padded(field.Label, 16).Text("= ");
    // Only the Bytes form goes through all elements of a field; the other forms show element 0.
    uint32_t value = field.Get(*this, 0);
    switch (field.Show) {
      case TFieldShow::Bytes: {
        // Room for 16 elements, so the Count of a field shown as Bytes must not exceed that.
        std::array<uint8_t, 16> bytes{};
        for (int i = 0; i < field.Count; ++i) bytes[static_cast<size_t>(i)] = static_cast<uint8_t>(field.Get(*this, i));
        line.Text("[").Text(BytesToHex(std::span(bytes.data(), static_cast<size_t>(field.Count)))).Text("]");
        break;
      }
      case TFieldShow::Bits: line.Text("#").Text(MaskedBits(static_cast<uint8_t>(value), field.Bits)); break;
      case TFieldShow::Number: line.Number(value); break;
      case TFieldShow::Bool: line.Text(BoolName(static_cast<int>(value))); break;
      case TFieldShow::Named: {
        // A value without a name (a category above 15) ends the dump.
        const std::string* name = field.FindName(static_cast<int>(value));
        if (name == nullptr) throw ERangeError();
        line.Text(*name);
        break;
      }
    }
    line.Add();
  }
}

}  // namespace ps
