#pragma once
// Groups of per-user ints whose keys join a collection name, the name of a
// context item (a track, a day, a set list), the field name and, for arrays,
// the element index with dots: "TrackData.12.BestScore.0".

#include <map>
#include <memory>
#include <string>

#include "engine/content/Fields.h"
#include "playerdata/PlayerValues.h"

namespace vurn {

template <class T = void>
class IPlayerValueContext;

// Something a value collection belongs to.
template <>
class IPlayerValueContext<void> {
public:
    virtual ~IPlayerValueContext() = default;
    // The context item's part of the keys.
    virtual std::string GetPlayerValueItemName() const = 0;
    // False while the item name is not known yet: nothing is bound to such a
    // context, so no value lands under a key that every item would share.
    virtual bool IsPlayerValueContextReady() const { return true; }
};

// A context that keeps its own collection of kind T, made on first use.
template <class T>
class IPlayerValueContext : public virtual IPlayerValueContext<void> {
public:
    virtual std::shared_ptr<T> InternalPlayerValues() const = 0;
    virtual void InternalPlayerValues(std::shared_ptr<T> values) = 0;
};

// Tells how many elements an array field of a collection has.
class IPlayerValuesArrayCountGetter {
public:
    virtual ~IPlayerValuesArrayCountGetter() = default;
    virtual int GetCountForValueName(const std::string& valueName) = 0;
};

// Collections list their fields once (DescribeFields); binding walks that list
// and sets every field of type exactly PlayerValuePtr or std::vector<PlayerValuePtr>.
class BasePlayerValuesCollection {
public:
    BasePlayerValuesCollection() = default;
    virtual ~BasePlayerValuesCollection() = default;
    BasePlayerValuesCollection(const BasePlayerValuesCollection&) = delete;
    BasePlayerValuesCollection& operator=(const BasePlayerValuesCollection&) = delete;

    IPlayerValueContext<>* Context() const { return _context; }
    // Binds the values when the context differs from the current one.
    void Context(IPlayerValueContext<>* context);

    virtual std::string GetBaseCollectionName() const { return {}; }

    // "" for two empty parts, the other part when one is empty, else "a.b".
    static std::string CombineContexts(const std::string& a, const std::string& b);
    std::string GetPlayerValueName(const std::string& fieldName) const;
    // The registry's value of the field (arrayIndex >= 0: of that element),
    // recorded under its local name; null without a ready context.
    PlayerValuePtr GetPlayerValue(const std::string& fieldName, int arrayIndex);
    void UpdatedContext();
    void CopyValues(const BasePlayerValuesCollection& other);
    void CopyGreaterValues(const BasePlayerValuesCollection& other);

    // Local name (field name, or "field.index" for an array element) to value.
    std::map<std::string, PlayerValuePtr> allPlayerValues;

protected:
    virtual const engine::FieldListBase& ValueFields() const = 0;
    virtual void* FieldOwner() = 0;

private:
    IPlayerValueContext<>* _context = nullptr;
};

// Base of concrete collections: hands the derived class's field list to binding.
template <class Derived>
class PlayerValuesCollection : public BasePlayerValuesCollection {
protected:
    const engine::FieldListBase& ValueFields() const override { return engine::FieldsOf<Derived>(); }
    void* FieldOwner() override { return static_cast<Derived*>(this); }
};

} // namespace vurn
