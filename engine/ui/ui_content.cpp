/*
 * Describes the interface's enums, records and components to the content registry, tying each name
 * to a value or a member pointer. Enums and records are registered first, then the components
 * whose fields use them. Components derived from Widget pass through widgetFields(), which adds
 * the fields they share before their own are chained on.
 */
#include "engine/ui/ui_content.hpp"

#include "engine/content/registry.hpp"
#include "engine/ui/widgets.hpp"

namespace ab {
namespace {

// Takes the builder by non-const reference, so callers keep it in a named variable, and returns it
// so that more fields can be chained. The pointers are to members of Widget itself, whatever W is.
template <class W>
TypeBuilder<W>& widgetFields(TypeBuilder<W>& b) {
  return b.field("raycastTarget", &Widget::raycastTarget).field("interactable", &Widget::interactable);
}

}  // namespace

// Toggle and TextInput name this function as a friend so that it can form pointers to their
// private members; a change of its signature has to be made in those declarations too.
void registerUiContent(ContentRegistry& r) {
  // The strings are written out by hand, apart from the enumerators. A new enumerator needs its
  // own pair here, and renaming one in C++ leaves its string as it was.
  r.enumeration<TextAlign>("TextAlign", {{"UpperLeft", TextAlign::UpperLeft}, {"UpperCenter", TextAlign::UpperCenter},
                                         {"UpperRight", TextAlign::UpperRight}, {"MiddleLeft", TextAlign::MiddleLeft},
                                         {"MiddleCenter", TextAlign::MiddleCenter}, {"MiddleRight", TextAlign::MiddleRight},
                                         {"LowerLeft", TextAlign::LowerLeft}, {"LowerCenter", TextAlign::LowerCenter},
                                         {"LowerRight", TextAlign::LowerRight}});
  r.enumeration<FillMethod>("FillMethod", {{"None", FillMethod::None}, {"Horizontal", FillMethod::Horizontal},
                                           {"Vertical", FillMethod::Vertical}, {"Radial360", FillMethod::Radial360}});
  r.enumeration<FillOrigin>("FillOrigin", {{"Origin0", FillOrigin::Origin0}, {"Origin1", FillOrigin::Origin1},
                                           {"Origin2", FillOrigin::Origin2}, {"Origin3", FillOrigin::Origin3}});

  // TextInput's textStyle has this type but starts at size 24 and MiddleLeft, because the member
  // has its own initialiser, not at the record's 14 and UpperLeft.
  r.record<TextStyle>("TextStyle")
      .field("fontSize", &TextStyle::fontSize)
      .field("color", &TextStyle::color)
      .field("align", &TextStyle::align)
      .field("monospaceDigits", &TextStyle::monospaceDigits)
      .field("outline", &TextStyle::outline)
      .field("outlineColor", &TextStyle::outlineColor);
  r.record<EventBinding>("EventBinding")
      .field("target", &EventBinding::target)
      .field("handler", &EventBinding::handler)
      .field("argument", &EventBinding::argument)
      .field("sendValue", &EventBinding::sendValue);
  // The type of Toggle's onValueChanged and of TextInput's two events; its bindings are the one
  // field registered.
  r.record<UiEvent>("UiEvent").field("bindings", &UiEvent::bindings);

  // The one component here without widgetFields(), so it gets neither raycastTarget nor
  // interactable.
  r.component<RectTransform>("RectTransform")
      .field("anchorMin", &RectTransform::anchorMin)
      .field("anchorMax", &RectTransform::anchorMax)
      .field("pivot", &RectTransform::pivot)
      .field("anchoredPosition", &RectTransform::anchoredPosition)
      .field("sizeDelta", &RectTransform::sizeDelta)
      .field("scale", &RectTransform::scale)
      .field("rotation", &RectTransform::rotation);

  auto text = r.component<Text>("Text");
  widgetFields(text).field("text", &Text::text).field("style", &Text::style);

  // Registered as "Image" although the class is UiImage; for the other components the two names
  // agree.
  auto image = r.component<UiImage>("Image");
  widgetFields(image)
      .field("color", &UiImage::color)
      .field("fillMethod", &UiImage::fillMethod)
      .field("fillAmount", &UiImage::fillAmount)
      .field("fillOrigin", &UiImage::fillOrigin)
      .field("fillClockwise", &UiImage::fillClockwise)
      .field("ringThickness", &UiImage::ringThickness);

  auto raw = r.component<RawImage>("RawImage");
  widgetFields(raw).field("color", &RawImage::color).field("uvMin", &RawImage::uvMin).field("uvMax", &RawImage::uvMax);

  auto button = r.component<Button>("Button");
  widgetFields(button)
      .field("onClick", &Button::onClick)
      .field("caption", &Button::caption)
      .field("captionStyle", &Button::captionStyle)
      .field("normalColor", &Button::normalColor)
      .field("highlightedColor", &Button::highlightedColor)
      .field("pressedColor", &Button::pressedColor)
      .field("disabledColor", &Button::disabledColor);

  // isOn is tied to the private isOn_ and not to setIsOn(), so a write through this pointer does
  // not invoke onValueChanged.
  auto toggle = r.component<Toggle>("Toggle");
  widgetFields(toggle)
      .field("onValueChanged", &Toggle::onValueChanged)
      .field("isOn", &Toggle::isOn_)
      .field("boxColor", &Toggle::boxColor)
      .field("checkColor", &Toggle::checkColor);

  // value is tied to value_ itself, as a field separate from minValue, maxValue and wholeNumbers;
  // the member pointer carries no link between them.
  auto slider = r.component<Slider>("Slider");
  widgetFields(slider)
      .field("onValueChanged", &Slider::onValueChanged)
      .field("minValue", &Slider::minValue)
      .field("maxValue", &Slider::maxValue)
      .field("wholeNumbers", &Slider::wholeNumbers)
      .field("vertical", &Slider::vertical)
      .field("value", &Slider::value_)
      .field("trackColor", &Slider::trackColor)
      .field("fillColor", &Slider::fillColor)
      .field("handleColor", &Slider::handleColor);

  // Here too the registered name value stands for the member value_, beside the options as a field
  // of their own.
  auto dropdown = r.component<Dropdown>("Dropdown");
  widgetFields(dropdown)
      .field("onValueChanged", &Dropdown::onValueChanged)
      .field("options", &Dropdown::options)
      .field("value", &Dropdown::value_)
      .field("captionStyle", &Dropdown::captionStyle)
      .field("boxColor", &Dropdown::boxColor)
      .field("listColor", &Dropdown::listColor)
      .field("highlightColor", &Dropdown::highlightColor);

  // text is tied to text_, so a write through it notifies no one, as with setTextWithoutNotify().
  // characterLimit is a plain number beside it, where 0 means no limit. focused_ is left out: it
  // follows focusGained() at run time.
  auto input = r.component<TextInput>("TextInput");
  widgetFields(input)
      .field("onValueChanged", &TextInput::onValueChanged)
      .field("onEndEdit", &TextInput::onEndEdit)
      .field("text", &TextInput::text_)
      .field("placeholder", &TextInput::placeholder)
      .field("characterLimit", &TextInput::characterLimit)
      .field("textStyle", &TextInput::textStyle)
      .field("boxColor", &TextInput::boxColor);

  // Each event is registered under its member's own name, so the two have to be kept in step by
  // hand when one is renamed.
  auto events = r.component<PointerEvents>("PointerEvents");
  widgetFields(events)
      .field("onPointerDown", &PointerEvents::onPointerDown)
      .field("onPointerUp", &PointerEvents::onPointerUp)
      .field("onPointerClick", &PointerEvents::onPointerClick)
      .field("onPointerEnter", &PointerEvents::onPointerEnter)
      .field("onPointerExit", &PointerEvents::onPointerExit)
      .field("onBeginDrag", &PointerEvents::onBeginDrag)
      .field("onDrag", &PointerEvents::onDrag)
      .field("onEndDrag", &PointerEvents::onEndDrag)
      .field("onDrop", &PointerEvents::onDrop);
}

}  // namespace ab
