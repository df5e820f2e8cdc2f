#pragma once
// The texts the drawing shows on hover and in its displays, each value as the instrument shows it
// (by the display rules; the plain number without them), on hover with its stored number beside it
// where the text is not that number. Each text is made from the patch and the knowledge when asked
// for and holds nothing of them, so the drawing keeps it after both have gone.
#include <QString>
#include <span>

#include "knowledge/DisplayTexts.h"
#include "report/controls/PatchControls.h"
#include "report/sheet/PatchGeometry.h"

namespace ps {

class THoverTexts {
public:
  // rules: none shows every value as its number. Borrowed.
  explicit THoverTexts(const TDisplayRules* rules) : FTexts(rules) {}

  const TDisplayRules* Rules() const { return FTexts.Rules(); }

  // The text of the value the control shows, or none where the file stores none.
  QString Shown(const TModuleBox& box, const TControlPlace& place);
  // The control's parameter by name, then its value in every variation (once where they are the
  // same), the active one marked, then the knobs, controllers and morphs that move it and the
  // user's labels of it; a mode's name and value. controls: the patch's, none for a drawing
  // without them.
  QString Control(const TAreaGeometry& area, const TModuleBox& box, const TControlPlace& place,
                  const TPatchControls* controls = nullptr);
  // Rich text: the module's whole name, its type and index, then its parameters in the active
  // variation and its modes, each with its value.
  QString Module(const TAreaGeometry& area, const TModuleBox& box);
  static QString Connector(const TConnectorPoint& point, bool output);
  static QString Stub(const TStub& stub);

private:
  QString Text(const TDisplayRow* row, int value, const TValueContext& context);
  // The text, with the stored number after it in brackets where the text is not that number.
  QString WithNumber(const TDisplayRow* row, int value, const TValueContext& context);
  // The value of every variation of the parameter at index.
  QString Variations(const TAreaGeometry& area, const TModuleBox& box, const TControlPlace& place);
  // A mode's text reads the other modes only, as in the report's tables.
  static TValueContext Context(const TModuleBox& box, bool mode, std::span<const uint8_t> params);

  TDisplayTexts FTexts;
};

}  // namespace ps
