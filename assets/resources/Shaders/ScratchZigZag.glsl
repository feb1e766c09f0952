// A scratch region's zig-zag, an interface graphic: a zig-zag line in
// "_FrontHeatColor" across the graphic and a centre guide line in
// "_GuideLineColor", over "_MainTex" times the vertex colour; "_ClipRect" as
// the interface's default shader.
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _ClipRect;
uniform vec4 _FrontHeatColor;
uniform vec4 _GuideLineColor;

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
    v_color = vurn_Color * _Color;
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
    vec4 c = texture(_MainTex, v_uv) * v_color;
    // Three zigs along the length, swinging across 80% of the width; both
    // lines about two pixels wide whatever their slope.
    float toZig = v_uv.x - (abs(fract(v_uv.y * 3.0) * 2.0 - 1.0) * 0.8 + 0.1);
    float heat = 1.0 - smoothstep(1.0, 2.0, abs(toZig) / max(fwidth(toZig), 1e-4));
    float toGuide = v_uv.x - 0.5;
    float guide = 1.0 - smoothstep(0.5, 1.5, abs(toGuide) / max(fwidth(toGuide), 1e-4));
    c = mix(c, _GuideLineColor, guide * _GuideLineColor.a);
    c = mix(c, _FrontHeatColor, heat * _FrontHeatColor.a);
    c.a *= inside.x * inside.y;
    if (c.a <= 0.0) discard;
    vurn_FragColor = c;
}
#endif
