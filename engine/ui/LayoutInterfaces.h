#pragma once
// What the layout system asks of components: elements report their sizes
// (min, preferred, flexible per axis, after CalculateLayoutInput*), and
// controllers set the sizes and positions of rect transforms, horizontal
// first, then vertical.
namespace engine {

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() = 0;
    virtual void CalculateLayoutInputVertical() = 0;
    virtual float minWidth() const = 0;
    virtual float preferredWidth() const = 0;
    virtual float flexibleWidth() const = 0;
    virtual float minHeight() const = 0;
    virtual float preferredHeight() const = 0;
    virtual float flexibleHeight() const = 0;
    // Among elements on one object, the highest priority's values count.
    virtual int layoutPriority() const = 0;
};

class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

// A controller that drives its children.
class ILayoutGroup : public ILayoutController {};
// A controller that drives its own rect transform.
class ILayoutSelfController : public ILayoutController {};

// An element its layout group leaves alone.
class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool ignoreLayout() const = 0;
};

} // namespace engine
