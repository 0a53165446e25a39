#pragma once
// Makes effectors by the "type" keyword of their element. The caller reads
// the element into the effector it gets (LoadDescription) and owns it.
#include <string>

class TEffector;

class TBaseEffectorsFactory
{
public:
    virtual ~TBaseEffectorsFactory();
    // Null for a keyword the table does not hold (compared exactly).
    virtual TEffector* Create(const std::string& type);
};

class TEffectorsFactory : public TBaseEffectorsFactory
{
public:
    // Makes the singleton when there is none, then the keyword switch.
    TEffector* Create(const std::string& type) override;

    // Made on first use; start-up makes it, shut-down deletes it.
    static TEffectorsFactory* Instance();
    static TEffectorsFactory* Existing();
    static void Destroy();
};
