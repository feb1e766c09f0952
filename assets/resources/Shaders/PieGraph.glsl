// Interface pie graph: up to four slices clockwise from the top, ending at the
// cumulative shares "_Vector4_PieValues", revealed up to "_Vector1_PieTime"
// of the turn, with a hole of "_Vector1_InnerRadius" of the radius. Past the
// last slice end nothing is drawn, so shares of 0 give an empty ring.
uniform vec4 Color_13D33315;
uniform vec4 Color_F826E686;
uniform vec4 Color_12EC1C67;
uniform vec4 Color_D041B9CB;
uniform vec4 _Vector4_PieValues;
uniform float _Vector1_PieTime;
uniform float _Vector1_InnerRadius;
uniform vec4 _ClipRect;

#pass Default
#pragma blend alpha
#pragma zwrite off
#pragma ztest always
#ifdef VERTEX
out vec2 v_uv;
out vec4 v_color;
out vec2 v_canvasPos;
void main() {
    v_uv = vurn_UV0;
    v_color = vurn_Color;
    v_canvasPos = vurn_Vertex.xy;
    gl_Position = vurn_MatrixVP * vurn_ObjectToWorld() * vec4(vurn_Vertex, 1.0);
}
#endif
#ifdef FRAGMENT
in vec2 v_uv;
in vec4 v_color;
in vec2 v_canvasPos;
void main() {
    vec2 inside = step(_ClipRect.xy, v_canvasPos) * step(v_canvasPos, _ClipRect.zw);
    vec2 p = v_uv * 2.0 - 1.0;
    float r = length(p);
    float edge = max(fwidth(r), 1e-4);
    // Soft by one pixel at the rim and at the hole.
    float ring = (1.0 - smoothstep(1.0 - edge, 1.0, r)) * smoothstep(_Vector1_InnerRadius, _Vector1_InnerRadius + edge, r);
    // The share of the turn, clockwise from the top.
    float turn = fract(atan(p.x, p.y) / 6.28318530718 + 1.0);
    if (turn > clamp(_Vector1_PieTime, 0.0, 1.0)) discard;
    vec4 c;
    if (turn < _Vector4_PieValues.x) c = Color_13D33315;
    else if (turn < _Vector4_PieValues.y) c = Color_F826E686;
    else if (turn < _Vector4_PieValues.z) c = Color_12EC1C67;
    else if (turn < _Vector4_PieValues.w) c = Color_D041B9CB;
    else discard;
    c *= v_color;
    c.a *= ring * inside.x * inside.y;
    if (c.a <= 0.0) discard;
    vurn_FragColor = c;
}
#endif
