#pragma once
// Saving an editor's text as the window's save command does: through its document and the documents
// layer's save road, in the editor's own code and line end.

#include "documents/EditorFiles.h"
#include "editor/QxEditorDocument.h"
#include "support/ScriptedPrompter.h"

#include <string>
#include <vector>

namespace qx::test {

struct DocumentSave {
    bool Saved = false;
    std::vector<std::string> Texts;  // the boxes the save showed, in order
};

// The question about characters the code cannot hold is answered Yes.
inline DocumentSave SaveAsTheWindowDoes(TQxEditor& Editor, const std::string& FileName)
{
    ScriptedMessagePrompter prompter;
    prompter.Answers = {mr::Yes};
    TDocumentHost host;
    host.Prompter = &prompter;
    TGlobalState state;
    TQxEditorDocument document(Editor);
    DocumentSave save;
    save.Saved = static_cast<bool>(SaveEditorFile(document, host, state, FileName, lcKeep, lcKeep));
    save.Texts = prompter.Texts();
    return save;
}

} // namespace qx::test
