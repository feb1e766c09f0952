// Interface graphics under the home tab bar's band: as the default interface shader, with the colour
// inverted where the fragment's screen x, as a fraction of the screen width, lies within
// "_ScreenInvertBounds".xy (set globally by the bar every frame).
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _ClipRect;
uniform vec4 _ScreenInvertBounds;

#pass Default
#pragma blend alpha
#pragma zwrite off
#pragma ztest always
#ifdef VERTEX
out vec2 v_uv;
out vec4 v_color;
out vec2 v_canvasPos;
out float v_screenX;
void main() {
    v_uv = vurn_UV0;
    v_color = vurn_Color * _Color;
    v_canvasPos = vurn_Vertex.xy;
    gl_Position = vurn_MatrixVP * vurn_ObjectToWorld() * vec4(vurn_Vertex, 1.0);
    v_screenX = gl_Position.x / gl_Position.w * 0.5 + 0.5;
}
#endif
#ifdef FRAGMENT
in vec2 v_uv;
in vec4 v_color;
in vec2 v_canvasPos;
in float v_screenX;
void main() {
    vec2 inside = step(_ClipRect.xy, v_canvasPos) * step(v_canvasPos, _ClipRect.zw);
    vec4 c = texture(_MainTex, v_uv) * v_color;
    float band = step(_ScreenInvertBounds.x, v_screenX) * step(v_screenX, _ScreenInvertBounds.y);
    c.rgb = mix(c.rgb, vec3(1.0) - c.rgb, band);
    c.a *= inside.x * inside.y;
    if (c.a <= 0.0) discard;
    vurn_FragColor = c;
}
#endif
