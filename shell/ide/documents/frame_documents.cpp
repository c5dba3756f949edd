/*
 * Carries out the build commands' requests on the open windows. Questions about the focused
 * document start at the host's active child, while closing by path and reloading walk the document
 * manager's list. The two source getters save a modified or unnamed document first and answer an
 * empty string when no matching source is active or the save fails.
 */
#include "ide/documents/frame_documents.h"

#include "ide/documents/child_frame.h"
#include "ide/documents/doc_manager.h"
#include "ide/documents/editor_document.h"
#include "ide/documents/frame_documents_host.h"
#include "ide/documents/ide_view.h"

#include "paths/path_parts.h"
#include "platform/no_case.h"

namespace shell {
namespace {

// The document of the active window, when its view is a source view.
EditorDocument* ActiveSourceDocument(FrameDocumentsHost& host)
{
    ChildFrame* child = host.ActiveChild();
    return child ? dynamic_cast<EditorDocument*>(&child->Document()) : nullptr;
}

// Saves a modified or unnamed source first; its path, empty when that failed.
std::string SavedPath(EditorDocument& document)
{
    if ((document.IsModified() || document.PathName().empty()) && !document.Edit().DoFileSave())
        return {};
    // The save went through the editor's document, so its path is copied to the frame's document
    // before that one is returned.
    document.SetPathName(document.Edit().PathName());
    return document.PathName();
}

} // namespace

void FrameDocuments::CloseDocumentsWithPath(std::string_view path)
{
    const std::string full = CIdeDocManager::FullPath(path);
    // OnCloseDocument does not ask the save question, so a caller that wants changes kept must
    // save them beforehand.
    for (IdeDocument* document : host_.DocManager().Documents()) {
        if (platform::EqualsNoCase(document->PathName(), full))
            document->OnCloseDocument();
    }
}

bool FrameDocuments::CloseAllDocuments()
{
    // A refusal returns before any window is closed.
    if (!host_.DocManager().SaveAllModified())
        return false;
    host_.CloseAllDocumentWindows();
    return true;
}

void FrameDocuments::OpenDocument(std::string_view path) { host_.OpenDocumentFile(std::string(path)); }

bool FrameDocuments::AnyWindowOpen() { return host_.ActiveChild() != nullptr; }

std::optional<std::string> FrameDocuments::FocusedDocumentPath()
{
    ChildFrame* child = host_.ActiveChild();
    if (!child)
        return std::nullopt;
    // An untitled document gives an empty string here, unlike the nullopt for no active window.
    return child->Document().PathName();
}

std::string FrameDocuments::SaveFocusedAsmDoc()
{
    EditorDocument* document = ActiveSourceDocument(host_);
    ChildFrame* child = host_.ActiveChild();
    // A document that is not null implies a child that is not null, so the view can be read.
    if (!document || !child->View().IsAsmView())
        return {};
    return SavedPath(*document);
}

std::string FrameDocuments::OpenLuSourceInAsm()
{
    EditorDocument* document = ActiveSourceDocument(host_);
    if (!document || !HasExtension(document->PathName(), {".LU"}))
        return {};
    return SavedPath(*document);
}

void FrameDocuments::ReloadChangedDocuments()
{
    EditorDocuments::ReloadChangedDocuments();
    for (IdeDocument* document : host_.DocManager().Documents()) {
        // EditorDocument keeps the base answer of false, so this step is for documents such as
        // MemDumpDoc that reload themselves.
        if (document->ReloadIfChanged())
            for (ChildFrame* frame : document->Frames())
                frame->View().OnDocumentReloaded();
    }
}

} // namespace shell
