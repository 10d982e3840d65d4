#pragma once
// The German catalog of the build in force for a test: the program's texts as a German user reads
// them, while the object stands; English again after, however the test ends.

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/translation.h>

class GermanCatalog {
public:
    // The catalogs are those the build made in `build`.
    explicit GermanCatalog(const wxString& build) {
        const wxString catalogs = build;
        if (!wxFileName::IsFileReadable(catalogs + wxT("/de/qpl.mo")))
            return;
        wxFileTranslationsLoader::AddCatalogLookupPathPrefix(catalogs);
        // The program speaks English: it has no catalog that the German one would replace.
        if (wxTranslations::Get())
            return;
        auto* translations = new wxTranslations;
        wxTranslations::Set(translations);
        m_set = true;
        translations->SetLanguage(wxT("de"));
        // The library names the catalog it loads in a verbose line, as the program does not.
        const bool verbose = wxLog::GetVerbose();
        wxLog::SetVerbose(false);
        m_ok = translations->AddCatalog(wxT("qpl"));
        wxLog::SetVerbose(verbose);
    }
    ~GermanCatalog() {
        if (m_set)
            wxTranslations::Set(nullptr);
    }
    GermanCatalog(const GermanCatalog&) = delete;
    GermanCatalog& operator=(const GermanCatalog&) = delete;
    // False where the build's catalogs cannot be read, or another catalog is in force.
    bool isok() const { return m_ok; }

private:
    bool m_set = false;
    bool m_ok = false;
};
