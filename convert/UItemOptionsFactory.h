// The makers of item options that the set options call when they are made.
// The session object factory implements them; it registers itself here when
// it is set up and takes itself off when it goes, so the option models reach
// it without depending on the factory's own unit.
#pragma once

#include <QString>
#include <memory>

class TDestOptions;
class TSourceOptions;

class TItemOptionsFactory
{
public:
    virtual ~TItemOptionsFactory();

    // The item source options registered for a source type, made and Init()ed.
    virtual std::unique_ptr<TSourceOptions> NewSourceOptions(const QString &sourceType) = 0;
    // The item destination options registered for a destination type, made and Init()ed.
    virtual std::unique_ptr<TDestOptions> NewDestOptions(const QString &destType) = 0;
};

// The process-wide factory, or null when none is set up.
TItemOptionsFactory *ItemOptionsFactory();
// Registers the process-wide factory; null clears it.
void SetItemOptionsFactory(TItemOptionsFactory *factory);
// The process-wide factory; raises when none is set up.
TItemOptionsFactory &RequireItemOptionsFactory();
