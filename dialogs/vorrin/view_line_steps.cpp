/*
 * Puts new line settings into the view's document and then has the engine reopen its port.
 */
#include "dialogs/vorrin/view_line_steps.h"

#include "engine/command_engine.h"

namespace vadoreru {

bool ReopenWithLineSettings(CVrnRecBaseView& view, const LineSettings& line) {
    CommandEngine* engine = view.GetEngine();
    CVrnRecDoc* doc = view.GetRecDoc();
    if (engine == nullptr || doc == nullptr) return false;
    // Stored before the reopen, so the document keeps the new settings even when the port fails to
    // open.
    doc->SetLineSettings(line);
    return engine->ReopenPort(true);
}

bool ReopenAtFactoryLine(CVrnRecBaseView& view) {
    const CVrnRecDoc* doc = view.GetRecDoc();
    if (doc == nullptr) return false;
    return ReopenWithLineSettings(view, FactoryLineSettings(doc->GetLineSettings().portName));
}

}  // namespace vadoreru
