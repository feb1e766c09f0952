// Interface graphics: "_MainTex" times the vertex colour times "_Color", blended over what is drawn.
// Vertices come in their canvas's space; "_ClipRect" (x min, y min, x max, y max
// there) is a rect mask's: what falls outside is not drawn.
uniform sampler2D _MainTex;
uniform vec4 _Color;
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
    c.a *= inside.x * inside.y;
    if (c.a <= 0.0) discard;
    vurn_FragColor = c;
}
#endif
