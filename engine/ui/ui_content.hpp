#pragma once
// The authored fields of the interface's components, for layouts written as content.
namespace ab {

class ContentRegistry;

// Components "RectTransform", "Text", "Image" (UiImage), "RawImage", "Button", "Toggle", "Slider",
// "Dropdown", "TextInput", "PointerEvents"; records "TextStyle", "EventBinding", "UiEvent";
// enumerations "TextAlign", "FillMethod", "FillOrigin".
void registerUiContent(ContentRegistry& r);

}  // namespace ab
