// The triangle grid: each vertex carries its triangle's edges (normal: to the next corner, tangent:
// to the previous one) and a barycentric colour; a fragment near any edge draws the line colour.
uniform vec4 _Color;
uniform vec4 _LineColor;
uniform float _LineWidth;

#pass Default
#pragma blend alpha
#pragma zwrite off
#ifdef VERTEX
out vec3 v_bary;
void main() {
    v_bary = vurn_Color.rgb;
    gl_Position = vurn_MatrixVP * vurn_ObjectToWorld() * vec4(vurn_Vertex, 1.0);
}
#endif
#ifdef FRAGMENT
in vec3 v_bary;
void main() {
    // Distance to the nearest edge in screen pixels, from the barycentric weights.
    vec3 width = fwidth(v_bary);
    vec3 edge = smoothstep(vec3(0.0), width * max(_LineWidth, 1.0), v_bary);
    float line = 1.0 - min(min(edge.x, edge.y), edge.z);
    vurn_FragColor = mix(_Color, _LineColor, line);
}
#endif
