// The zig-zag of a scratch region on the track canvas: a band between "_Params".x and "_Params".y
// (its left and right extents) from "_Params".z to "_Params".w (the section's start and the present, in
// canvas units from the texture's centre row), its edges zig-zagging by "_Params2".x and "_Params2".y (the
// left and right add amounts) and fading with "_Params2".z (the kill timer). "_Color" tints it;
// "_FrontHeatColor" lights its leading edge and "_GuideLineColor" draws its centre line.
uniform vec4 _Color;
uniform vec4 _Params;
uniform vec4 _Params2;
uniform vec4 _FrontHeatColor;
uniform vec4 _GuideLineColor;

#pass Default
#pragma blend alpha
#pragma zwrite off
#pragma ztest always
#ifdef VERTEX
out vec4 v_color;
out vec2 v_canvasPos;
void main() {
    v_color = vurn_Color * _Color;
    v_canvasPos = vurn_Vertex.xy;
    gl_Position = vurn_MatrixVP * vurn_ObjectToWorld() * vec4(vurn_Vertex, 1.0);
}
#endif
#ifdef FRAGMENT
in vec4 v_color;
in vec2 v_canvasPos;
void main() {
    vec2 p = v_canvasPos;
    float y = p.y;
    if (y < _Params.z || y > _Params.w) discard;
    // A zig-zag of 16 units a tooth.
    float tooth = abs(fract(y / 16.0) * 2.0 - 1.0);
    float left = -_Params.x - _Params2.x * tooth;
    float right = _Params.y + _Params2.y * tooth;
    if (p.x < left || p.x > right) discard;
    vec4 c = v_color;
    float front = 1.0 - smoothstep(0.0, 24.0, _Params.w - y);
    c = mix(c, _FrontHeatColor, front * _FrontHeatColor.a);
    float guide = 1.0 - smoothstep(0.5, 1.5, abs(p.x - 0.5 * (left + right)));
    c = mix(c, _GuideLineColor, guide * _GuideLineColor.a);
    c.a *= 1.0 - clamp(_Params2.z, 0.0, 1.0);
    vurn_FragColor = c;
}
#endif
