#pragma once
// The colours of the over-number text of the cells: base colours by index
// and colours by tile sprite name, both from "settings.xml".
#include "app/Xml.h"

#include <map>
#include <string>
#include <vector>

class TOverColorTable
{
public:
    static TOverColorTable* Instance();
    static void Destroy();

    // The "baseovercolor" and "overcolor" children of the root; a repeated
    // id keeps the last colour.
    void Load(const TXmlElement* root);
    // The colour stored for the name, else base colour 0, else opaque black.
    TXmlColor GetColorById(const std::string& name) const;

    std::map<std::string, TXmlColor> mIdColors;
    std::vector<TXmlColor> mBaseColors;

private:
    TOverColorTable() = default;
};
