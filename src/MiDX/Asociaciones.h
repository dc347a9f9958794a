// File types, the freedesktop way (this platform's stand-in for the registry's file classes):
// Moxtel's desktop entry and a shared-mime-info description of the extensions it opens, and the
// per-user default application of each extension's type.
//
// Everything lives under the user's folders: the desktop entry in
// $XDG_DATA_HOME/applications/moxtel.desktop, the type description in
// $XDG_DATA_HOME/mime/packages/moxtel.xml (XDG_DATA_HOME defaults to ~/.local/share), the
// defaults in $XDG_CONFIG_HOME/mimeapps.list, section "[Default Applications]" (XDG_CONFIG_HOME
// defaults to ~/.config), where xdg-mime and file managers read them. Making Moxtel the default
// of a type keeps the default it had before (its "Salvado" value) in
// $XDG_CONFIG_HOME/moxtel/Salvado.list, so that taking the type back restores it. Every file is
// replaced whole (a temporary file, then a rename).
#pragma once

#include <string>
#include <vector>

// The extensions of the options page's list, upper case, in its order: the media table's rows
// that carry a MIME type (Medios/Formatos.h).
std::vector<std::string> AssociableExtensions();

// The name of Moxtel's desktop entry.
constexpr const char* MoxtelDesktopEntry = "moxtel.desktop";

// The MIME type files of an extension (one of AssociableExtensions, any case) are given: the media
// table's; empty for any other.
std::string MimeTypeOf(const std::string& extension);

// The desktop entry opening a file with programPath, and the description of the file types: the
// files RegisterFileTypes installs, and those an installed program ships.
std::string DesktopEntry(const std::string& programPath);
std::string TypeDescription();

// Installs the desktop entry (opening a file with programPath) and the type description, then
// lets update-mime-database rebuild the user's type database. Failures are ignored (returns
// false when something could not be written).
bool RegisterFileTypes(const std::string& programPath);

// Whether files of extension open with Moxtel by default.
bool OpensWithMoxtel(const std::string& extension);

// "Asociar ahora" for one extension. Chosen: unless Moxtel is its default already, keep the
// current default as its "Salvado" value and make Moxtel the default. Not chosen: if Moxtel is
// its default, put the "Salvado" value back (or no default, when there was none). Returns false
// when a file could not be written.
bool AssociateExtension(const std::string& extension, bool chosen);
