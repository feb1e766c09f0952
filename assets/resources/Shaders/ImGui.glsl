// Immediate-mode windows: "_MainTex" (the font atlas or a window's image)
// times the vertex colour, blended over the frame. Vertices are in pixels of
// the target from its top left; the draw's scissor rectangle clips them.
uniform sampler2D _MainTex;
uniform vec4 _ScreenSize;

#pass Default
#pragma blend alpha
#pragma zwrite off
#pragma ztest always
#ifdef VERTEX
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = vurn_UV0;
    v_color = vurn_Color;
    vec2 ndc = vurn_Vertex.xy / _ScreenSize.xy * 2.0 - 1.0;
    gl_Position = vec4(ndc.x, -ndc.y, 0.0, 1.0);
}
#endif
#ifdef FRAGMENT
in vec2 v_uv;
in vec4 v_color;
void main() {
    vurn_FragColor = texture(_MainTex, v_uv) * v_color;
}
#endif
