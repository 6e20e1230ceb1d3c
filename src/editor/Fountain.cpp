/*
 * Implements the fountain's colours, bracket items and bracket collection, and the fountain that
 * owns them. Each setter stores only a changed value and then calls Changed, so listeners hear
 * only real changes. AfterConstruction builds the notify list first and wires the brackets and the
 * three reserve colours to it, so a change in any of them calls every registered editor. The word
 * lists are not wired, so their setters call the listeners themselves. HasItalic and SetColors
 * walk published class properties to reach fountain colours nested in any object.
 */
#include "editor/Fountain.h"

#include "editor/FountainParser.h"
#include "editor/PropertyWalk.h"
#include "platform/Exception.h"

namespace qx {

// An equal value returns before Changed, so setting a value twice raises only one notice; SetColor
// and SetStyle work the same way.
void TFountainColor::SetBkColor(TColor Value)
{
    if (FBkColor == Value) return;
    FBkColor = Value;
    Changed();
}

void TFountainColor::SetColor(TColor Value)
{
    if (FColor == Value) return;
    FColor = Value;
    Changed();
}

void TFountainColor::SetStyle(TFontStyles Value)
{
    if (FStyle == Value) return;
    FStyle = Value;
    Changed();
}

void TFountainColor::Assign(const TPersistent& Source)
{
    const auto* source = dynamic_cast<const TFountainColor*>(&Source);
    // A source of another type goes to the base Assign.
    if (!source) return TNotifyPersistent::Assign(Source);
    // The fields are written directly rather than through the setters, so one Changed call covers
    // all three values instead of up to three.
    FBkColor = source->FBkColor;
    FColor = source->FColor;
    FStyle = source->FStyle;
    Changed();
}

void TFountainColor::GetPublishedProperties(std::vector<TPropInfo>& props)
{
    TNotifyPersistent::GetPublishedProperties(props);
    props.push_back({"BkColor", TTypeKind::tkInteger});
    props.push_back({"Color", TTypeKind::tkInteger});
    props.push_back({"Style", TTypeKind::tkSet});
}

TFountainColorItem::TFountainColorItem(TCollection* Collection)
{
    // The item colour's changes reach the collection only when the collection is a
    // TNotifyCollection; in any other collection they announce nothing.
    if (auto* notify = dynamic_cast<TNotifyCollection*>(Collection))
        FItemColor.OnChange = notify->ChangedProcEvent();
}

void TFountainColorItem::Assign(const TPersistent& Source)
{
    const auto* source = dynamic_cast<const TFountainColorItem*>(&Source);
    if (!source) return TCollectionItem::Assign(Source);
    FItemColor.Assign(source->FItemColor);
}

void TFountainColorItem::GetPublishedProperties(std::vector<TPropInfo>& props)
{
    TCollectionItem::GetPublishedProperties(props);
    props.push_back({"ItemColor", TTypeKind::tkClass, &FItemColor});
}

void TFountainBracketItem::SetLeftBracket(const std::string& Value)
{
    if (FLeftBracket == Value) return;
    FLeftBracket = Value;
    Changed(false);
}

void TFountainBracketItem::SetRightBracket(const std::string& Value)
{
    if (FRightBracket == Value) return;
    FRightBracket = Value;
    Changed(false);
}

void TFountainBracketItem::Assign(const TPersistent& Source)
{
    const auto* source = dynamic_cast<const TFountainBracketItem*>(&Source);
    if (!source) return TFountainColorItem::Assign(Source);
    // The bracket strings are stored before the colour is assigned, so the colour's notice goes
    // out with both new brackets already in place.
    FLeftBracket = source->FLeftBracket;
    FRightBracket = source->FRightBracket;
    TFountainColorItem::Assign(Source);  // the colour's change announces the item
}

void TFountainBracketItem::GetPublishedProperties(std::vector<TPropInfo>& props)
{
    TFountainColorItem::GetPublishedProperties(props);
    props.push_back({"LeftBracket", TTypeKind::tkString});
    props.push_back({"RightBracket", TTypeKind::tkString});
}

std::unique_ptr<TCollectionItem> TFountainBracketCollection::NewItem()
{
    // The check runs on every Add, so Assign from another bracket collection can never build more
    // than MaxBrackets pairs.
    if (Count() >= MaxBrackets)
        throw Exception("TFountainBracketCollection\r\nYou can not add item over " + std::to_string(MaxBrackets));
    return std::make_unique<TFountainBracketItem>(this);
}

void TFountainBracketCollection::Assign(const TPersistent& Source)
{
    const auto* source = dynamic_cast<const TFountainBracketCollection*>(&Source);
    if (!source) return TNotifyCollection::Assign(Source);
    // Assigning to itself would Clear the very items it copies from, so it returns first.
    if (source == this) return;
    // The update bracket around Clear and the adds lets listeners hear the whole replacement once,
    // not once per pair.
    BeginUpdate();
    Clear();
    for (int i = 0; i < source->Count(); ++i) AddBracket()->Assign(*source->BracketItems(i));
    EndUpdate();
}

bool TFountainBracketCollection::AnyOpens() const
{
    for (int i = 0; i < Count(); ++i)
        if (BracketItems(i)->Opens()) return true;
    return false;
}

TFountain::~TFountain() = default;

void TFountain::AfterConstruction()
{
    TFileExtComponent::AfterConstruction();
    // The notify list must exist before the virtual factories run, because CreateBrackets' result
    // and every colour from CreateFountainColor are wired to it. Running here, after construction,
    // lets a descendant's overrides take effect.
    FNotifyEventList = std::make_unique<TNotifyEventList>(this);
    FBrackets = CreateBrackets();
    FBrackets->OnChange = FNotifyEventList->ChangedProcEvent();
    // Each Init hook runs only after its collection or list exists, so a descendant can fill it
    // directly.
    InitBrackets();
    FReserveWordList = CreateFileExtList();
    FReserveWordList2 = CreateFileExtList();
    FReserveWordList3 = CreateFileExtList();
    InitReserveWordList();
    InitReserveWordList2();
    InitReserveWordList3();
    CreateFountainColors();
}

std::unique_ptr<TFountainColor> TFountain::CreateFountainColor()
{
    auto color = std::make_unique<TFountainColor>();
    color->OnChange = FNotifyEventList->ChangedProcEvent();
    return color;
}

void TFountain::CreateFountainColors()
{
    FReserve = CreateFountainColor();
    FReserve2 = CreateFountainColor();
    FReserve3 = CreateFountainColor();
}

std::unique_ptr<TFountainBracketCollection> TFountain::CreateBrackets()
{
    return std::make_unique<TFountainBracketCollection>(this);
}

TFountainParserClass TFountain::GetParserClass()
{
    // A lambda without captures converts to the plain function pointer that TFountainParserClass
    // names.
    return [](TFountain* Fountain) { return std::make_unique<TFountainParser>(Fountain); };
}

std::unique_ptr<TFountainParser> TFountain::CreateParser() { return GetParserClass()(this); }

TStringList& TFountain::ReserveWords(int List)
{
    // Any list number other than 2 or 3 returns the first list.
    switch (List) {
    case 2: return *FReserveWordList2;
    case 3: return *FReserveWordList3;
    default: return *FReserveWordList;
    }
}

void TFountain::SetReserveWordList(const TStringList& Value)
{
    FReserveWordList->Assign(Value);
    // No change handler is wired to the word lists, so the setter announces the change itself
    // after copying.
    NotifyListeners();
}

void TFountain::SetReserveWordList2(const TStringList& Value)
{
    FReserveWordList2->Assign(Value);
    NotifyListeners();
}

void TFountain::SetReserveWordList3(const TStringList& Value)
{
    FReserveWordList3->Assign(Value);
    NotifyListeners();
}

bool TFountain::HasItalic(TObject* Instance)
{
    bool italic = false;
    ForEachPublishedProperty(
        Instance, KindBit(TTypeKind::tkClass),
        [&](void*, TObject*, const TPropInfo& Prop) {
            if (const auto* color = dynamic_cast<const TFountainColor*>(Prop.Object))
                italic = italic || color->Style().Contains(fsItalic);
        },
        nullptr);
    return italic;
}

void TFountain::SetColors(TObject* Target, const TFountainColor& Color, int Flags)
{
    ForEachPublishedProperty(
        Target, KindBit(TTypeKind::tkClass),
        [&](void*, TObject*, const TPropInfo& Prop) {
            auto* color = dynamic_cast<TFountainColor*>(Prop.Object);
            if (!color) return;
            // Flags are bits: for example, Flags 3 copies the background and text colours but
            // keeps each target's style. Each setter still skips equal values.
            if (Flags & 1) color->SetBkColor(Color.BkColor());
            if (Flags & 2) color->SetColor(Color.Color());
            if (Flags & 4) color->SetStyle(Color.Style());
        },
        nullptr);
}

void TFountain::GetPublishedProperties(std::vector<TPropInfo>& props)
{
    TFileExtComponent::GetPublishedProperties(props);
    // Publishing the parts as class properties lets HasItalic and SetColors, given a fountain,
    // reach the reserve colours and each bracket item's colour.
    props.push_back({"Brackets", TTypeKind::tkClass, FBrackets.get()});
    props.push_back({"Reserve", TTypeKind::tkClass, FReserve.get()});
    props.push_back({"Reserve2", TTypeKind::tkClass, FReserve2.get()});
    props.push_back({"Reserve3", TTypeKind::tkClass, FReserve3.get()});
    props.push_back({"ReserveWordList", TTypeKind::tkClass, FReserveWordList.get()});
    props.push_back({"ReserveWordList2", TTypeKind::tkClass, FReserveWordList2.get()});
    props.push_back({"ReserveWordList3", TTypeKind::tkClass, FReserveWordList3.get()});
}

} // namespace qx
