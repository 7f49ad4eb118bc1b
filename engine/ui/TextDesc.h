/*
 * Layout element that carries a text record beside its base fields.
 */
#pragma once

#include "engine/ui/ElementDesc.h"
#include "engine/ui/TextDescRecord.h"

class CTextDesc : public CElementDesc {
public:
    bool ParseKey(const CTokenString& key, const CTokenString& value) override;

    TextDesc text;
};
