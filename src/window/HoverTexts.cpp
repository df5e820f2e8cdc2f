/*
 * Turns controls, modules, connectors and stubs of the drawing into text. Values go through
 * FTexts, which picks the wording from a display row and a context holding the neighbouring values
 * that the wording may depend on. Shown gives that wording alone for a display, while Control and
 * Module go through WithNumber to add the stored number. Control builds plain text with line
 * breaks and leaves the values of a parameter to Variations; Module builds an HTML table, so the
 * names and values put into it are escaped first.
 */
#include "window/HoverTexts.h"

#include <QStringList>

#include "format/Patch.h"
#include "knowledge/Panel.h"
#include "report/drawing/HoverLines.h"
#include "report/sheet/SheetDrawing.h"
#include "text/NameTables.h"
#include "window/TextConversion.h"

namespace ps {
namespace {

// The name the knowledge lists at index, or "parameter N" / "mode N" counted from 1.
QString ListedName(const TStringArray& names, int index, const char* fallback) {
  // A negative index or one past the list falls through to the numbered name, so index 0 without a
  // listed name reads "parameter 1".
  if (index >= 0 && static_cast<size_t>(index) < names.size()) return DisplayText(names[static_cast<size_t>(index)]);
  return QLatin1String(fallback) + QString::number(index + 1);
}

// Before the user's labels of a parameter, which the sheet shows in its tables.
const QString kLabelsLine = QStringLiteral("\nlabels: ");

// The length is passed along because a string_view need not end in a zero byte.
QString Latin(std::string_view words) { return QLatin1String(words.data(), static_cast<qsizetype>(words.size())); }

QString Html(std::string_view bytes) { return DisplayText(bytes).toHtmlEscaped(); }

// The values of the active variation; the geometry gives them for a panel only.
std::span<const uint8_t> ActiveValues(const TAreaGeometry& area, const TModuleBox& box) {
  // With neither active values nor a parameter set the result is an empty span, and Module then
  // lists no parameter rows.
  if (!box.ActiveValues.empty() || box.Params == nullptr) return box.ActiveValues;
  for (int v = 0; v < box.Params->GetVariationCount(); ++v) {
    const TParams* record = box.Params->GetVariation(v);
    if (record != nullptr && record->Variation == area.ActiveVariation) return record->Values();
  }
  // No record belongs to the active variation.
  return {};
}

}  // namespace

// The spans in the result point into the box's data or the caller's, so the context must not
// outlive them.
TValueContext THoverTexts::Context(const TModuleBox& box, bool mode, std::span<const uint8_t> params) {
  return {mode ? std::span<const uint8_t>() : params, box.Module->ModeValues()};
}

QString THoverTexts::Text(const TDisplayRow* row, int value, const TValueContext& context) {
  return DisplayText(FTexts.Text(row, value, context));
}

QString THoverTexts::WithNumber(const TDisplayRow* row, int value, const TValueContext& context) {
  std::string_view text = FTexts.Text(row, value, context);
  // A value 64 whose text is "64" stays as it is; with the text "0" it becomes "0 (64)".
  if (IsNumberText(text, value)) return DisplayText(text);
  return DisplayText(text) + QStringLiteral(" (") + QString::number(value) + QLatin1Char(')');
}

QString THoverTexts::Shown(const TModuleBox& box, const TControlPlace& place) {
  // A negative value marks a control whose value the file does not store.
  if (place.Value < 0) return {};
  bool mode = place.Control->Ref.Kind == TPanelRefKind::Mode;
  return Text(place.Row, place.Value, Context(box, mode, box.ActiveValues));
}

QString THoverTexts::Control(const TAreaGeometry& area, const TModuleBox& box, const TControlPlace& place,
                             const TPatchControls* controls) {
  const TPanelRef& ref = place.Control->Ref;
  const TModuleKnowledge& knowledge = box.Module->Knowledge();
  QString text = DisplayText(ControlName(knowledge, ref));
  if (ref.Kind == TPanelRefKind::Mode) {
    if (place.Value < 0) return text + Latin(kNotStored);
    return text + QStringLiteral(": ") + WithNumber(place.Row, place.Value, Context(box, true, {}));
  }
  // A control with a negative index has no parameter to look up, so its text goes on without
  // values.
  if (box.Params != nullptr && ref.Index >= 0) text += Variations(area, box, place);
  if (const TParamAssignments* assignments = ControlAssignments(controls, area.Location, box.Index, ref))
    for (const std::string& line : AssignmentLines(*controls, *assignments)) text += QLatin1Char('\n') + DisplayText(line);
  // The range is checked before the casts to uint8_t, which would turn 256 into 0 and find the
  // labels of another parameter.
  if (controls != nullptr && ref.Index >= 0 && ref.Index <= 127)
    if (const std::vector<std::string>* labels = controls->LabelsOf(
            {static_cast<uint8_t>(area.Location), static_cast<uint8_t>(box.Index), static_cast<uint8_t>(ref.Index)})) {
      QStringList shown;
      for (const std::string& label : *labels) shown.append(DisplayText(label));
      text += kLabelsLine + shown.join(QStringLiteral(" \u00b7 "));
    }
  return text;
}

// Once for all where every variation holds the same value and its text reads no other value.
QString THoverTexts::Variations(const TAreaGeometry& area, const TModuleBox& box, const TControlPlace& place) {
  const TParamSet& set = *box.Params;
  int index = place.Control->Ref.Index;
  TShownVariations shown = ShownVariations(set, index, place.Row);
  if (shown.First == nullptr) return {};
  // One line stands for all variations here, so the first record's values serve as the context.
  if (shown.Once)
    return QStringLiteral(": ") +
           WithNumber(place.Row, shown.First->GetValue(index), Context(box, false, shown.First->Values())) +
           Latin(kInEveryVariation);
  QString text;
  for (int v = 0; v < set.GetVariationCount(); ++v) {
    const TParams* record = set.GetVariation(v);
    // Variations without a stored value at this index get no line.
    if (!Stores(record, index)) continue;
    // The name depends on the low four bits only, so 0x12 is named like 2. The context is this
    // record's own values, since a text that reads other parameters can differ between variations
    // even where the number is the same.
    text += QLatin1Char('\n') + DisplayText(VariationName(record->Variation & 0x0F)) + QStringLiteral(": ") +
            WithNumber(place.Row, record->GetValue(index), Context(box, false, record->Values()));
    if (record->Variation == area.ActiveVariation) text += Latin(kActiveMark);
  }
  return text;
}

QString THoverTexts::Module(const TAreaGeometry& area, const TModuleBox& box) {
  const TModule& module = *box.Module;
  const TModuleKnowledge& knowledge = module.Knowledge();
  QString tip = QStringLiteral("<b>") + Html(box.Name) + QStringLiteral("</b> ") + Html(TypeLabel(box)) +
                QStringLiteral(", module ") + QString::number(box.Index);
  if (!box.Described) tip += QStringLiteral(": a type the knowledge does not describe");
  tip += QStringLiteral("<table>");
  // Name and value arrive as plain text and are escaped here, once; a "<" in a name would
  // otherwise be read as markup.
  auto row = [&](const QString& name, const TDisplayRow* display, int value, const TValueContext& context) {
    tip += QStringLiteral("<tr><td>") + name.toHtmlEscaped() + QStringLiteral("</td><td align=right>") +
           WithNumber(display, value, context).toHtmlEscaped() + QStringLiteral("</td></tr>");
  };
  auto find = [&](TValueKind kind, int i) { return FindDisplayRow(FTexts, module, kind, i); };
  std::span<const uint8_t> params = ActiveValues(area, box);
  // The stored values set the number of rows, not the known names: with 5 values and 3 names, the
  // last two rows read "parameter 4" and "parameter 5".
  for (size_t i = 0; i < params.size(); ++i) {
    int index = static_cast<int>(i);
    row(ListedName(knowledge.Params, index, "parameter "), find(TValueKind::Param, index), params[i],
        Context(box, false, params));
  }
  for (int i = 0; i < module.GetModeValueCount(); ++i)
    row(ListedName(knowledge.Modes, i, "mode "), find(TValueKind::Mode, i), module.GetModeValue(i), Context(box, true, {}));
  return tip + QStringLiteral("</table>");
}

QString THoverTexts::Connector(const TConnectorPoint& point, bool output) {
  return DisplayText(ConnectorLine(point.Name, point.Type, output));
}

QString THoverTexts::Stub(const TStub& stub) { return DisplayText(StubLine(stub.Output, stub.Connector)); }

}  // namespace ps
