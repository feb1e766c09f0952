// Interface graphics: "_MainTex" times the vertex colour times "_Color", blended over what is drawn.
uniform sampler2D _MainTex;
uniform vec4 _Color;

#pass Default
#pragma blend alpha
#pragma zwrite off
#pragma ztest always
#ifdef VERTEX
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = vurn_UV0;
    v_color = vurn_Color * _Color;
    gl_Position = vurn_MatrixVP * vurn_ObjectToWorld() * vec4(vurn_Vertex, 1.0);
}
#endif
#ifdef FRAGMENT
in vec2 v_uv;
in vec4 v_color;
void main() {
    vurn_FragColor = texture(_MainTex, v_uv) * v_color;
}
#endif
